/*
 * Loads the sprite sheet and then creates the font; ready turns true only when both succeed, and
 * the first failure is reported and ends the setup.
 */
#include "progress/player_profile.h"

#include "gfx/graphics_device.h"
#include "lang/texts.h"

PlayerProfile::PlayerProfile(GraphicsDevice& device) : sheet(device), font(device) {
    // sheetName already holds its default here, because members are initialised before the
    // constructor body runs.
    const std::string sheetPath = device.PicturePath(sheetName.c_str());
    if (Failed(sheet.LoadSpp(sheetPath.c_str(), 64, 64, 8, 8, 0xFF000000u))) {
        device.ReportError(Marked("エラー[100]:エラーが発生しました。"));
        return;
    }
    if (Failed(font.Create(20, 1000, "ＭＳ ゴシック"))) {
        device.ReportError(Marked("エラー[200]:エラーが発生しました。"));
        return;
    }
    // The font's own picture is never drawn; a missing one does not matter.
    const std::string whitePath = device.PicturePath("white");
    font.texture.LoadSpp(whitePath.c_str(), 0, 0, 0, 0, 0xFFFFFFFFu);
    ready = true;
}
