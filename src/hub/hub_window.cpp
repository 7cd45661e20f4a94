/*
 * Gives the town's windows their shared parts: loading and drawing the portrait, the talk box, and
 * small wrappers for fills, text, sounds and errors. Derived windows drive the state and line; the
 * code here reads them to decide what is drawn or reported.
 */
#include "hub/hub_window.h"

#include "app/paths.h"
#include "gfx/error_sink.h"
#include "gfx/graphics_device.h"
#include "gfx/rect_painter.h"
#include "gfx/text_font.h"
#include "lang/texts.h"
#include "scenes/sound_cues.h"

namespace {
constexpr float kPortraitX = 716.8f;
constexpr float kPortraitY = 537.6f;
// Ten steps cover 307.2, the way from the right edge at 1024 to kPortraitX.
constexpr float kSlideStep = 30.72f;
}  // namespace

HubWindow::HubWindow(const TownContext& town, const char* portraitName)
    : town_(town), portrait(town.device), sprite(town.device) {
    windowPresses_.Reopen();
    // ready stays false here, so a window that passes no name sets it after loading its own
    // picture.
    if (!portraitName || !*portraitName) return;
    if (Failed(portrait.LoadSpp(PicturePath(town.device.Platform(), portraitName).c_str(), 64, 64, 4, 2, 0xFF000000u))) {
        CannotBuild();
        return;
    }
    sprite.SetPosition(kPortraitX, kPortraitY);
    ready = true;
}

HubWindow::~HubWindow() = default;

void HubWindow::DrawSlide(int level, bool in) {
    const float offset = kSlideStep * static_cast<float>(stateFrames);
    // At stateFrames 5 the offset is 153.6, which puts the portrait at 870.4 in both directions.
    const float px = in ? 1024.0f - offset : kPortraitX + offset;
    DrawPortrait(px, kPortraitY, 6 + (stateFrames / 2) % 2, Grey(level));
}

void HubWindow::DrawPortrait(float px, float py, int cell, platform::Argb colour) {
    if (!portrait.loaded || Failed(sprite.Begin())) return;
    // A picture of a single cell is drawn whole whatever cell is asked for.
    portrait.cell = portrait.rows * portrait.columns > 1 ? cell : 0;
    sprite.SetPosition(px, py);
    sprite.Draw(portrait, colour);
    sprite.End();
}

void HubWindow::DrawTalk() {
    if (line == -1 || Sliding()) return;
    Fill(200, 400, 824, 450, 0x50000000u);
    Text(GetLine(), 210, 410, 0xFFFFFFFFu);
}

HubWindowView HubWindow::View() const {
    HubWindowView view;
    view.windowState = StateNumber();
    // Same test as in DrawTalk, so a hidden line is not reported as on show.
    if (line != -1 && !Sliding()) view.talk = GetLine();
    return view;
}

platform::Argb HubWindow::Grey(int level) {
    return 0xFF000000u + static_cast<platform::Argb>(level & 0xFF) * 0x010101u;
}

void HubWindow::Fill(int left, int top, int right, int bottom, platform::Argb colour) const {
    RectPainter& painter = town_.painter;
    // End is called only after a Begin that succeeded.
    if (Failed(painter.Begin())) return;
    painter.FillRect(left, top, right, bottom, colour);
    painter.End();
}

void HubWindow::Text(const std::string& cp932, int left, int top, platform::Argb colour) const {
    if (cp932.empty()) return;
    TextFont& font = town_.font;
    if (Failed(font.Begin())) return;
    // The right and bottom limits are the screen's, not those of a box the caller has filled.
    font.DrawText(cp932.c_str(), platform::RectI{left, top, 1024, 768}, colour);
    font.End();
}

void HubWindow::PlaySe(int index) const { town_.sounds.PlaySe(index); }

void HubWindow::CannotBuild() const { town_.errors.SetError(Marked("エラー[100]:作成でエラーが発生しました。")); }
