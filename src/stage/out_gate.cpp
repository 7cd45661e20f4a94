/*
 * Draws the stage's exit and gives its collision square; the open flag picks the picture, while
 * the fade and the cleared game pick the colour.
 */
#include "stage/out_gate.h"

#include "app/paths.h"
#include "gfx/error_sink.h"
#include "gfx/graphics_device.h"
#include "lang/texts.h"

OutGate::OutGate(GraphicsDevice& device, ErrorSink& errors, float px, float py)
    : GameObject(px, py), sprite_(device), gateImage_(device) {
    if (Failed(gateImage_.LoadSpp(PicturePath(device.Platform(), "OutGate").c_str(), 64, 64, 2, 1, 0xFF000000u)))
        errors.SetError(Marked("エラー[100]:作成でエラーが発生しました。"));
}

// Fixed at 15 pixels each way; it does not follow the 1.5 drawing scale.
ScreenRect OutGate::HitRect(const Camera& camera) const { return SquareAround(camera.ToScreen({x, y}), 15); }

void OutGate::Draw(FadeLevel fade, bool gameCleared, const Camera& camera) {
    if (Failed(sprite_.Begin())) return;
    gateImage_.cell = open ? 1 : 0;
    sprite_.scaleX = sprite_.scaleY = 1.5f;
    sprite_.rotation = 0;
    sprite_.SetPosition(camera.ToScreen({x, y}));
    platform::Argb colour = MakeArgb(200, 255, 255, 255);
    // A fade outranks the cleared colour, so the gate follows the scene's brightness.
    if (fade)
        colour = GreyArgb(200, *fade);
    else if (gameCleared)
        colour = MakeArgb(200, 255, 0, 255);
    sprite_.Draw(gateImage_, colour);
    sprite_.End();
}
