/*
 * Draws filled rectangles as a sprite whose only cell is one texel of a white picture, so drawing
 * needs Begin first, as with other sprites.
 */
#include "gfx/rect_painter.h"

#include <string>

#include "gfx/graphics_device.h"
#include "lang/texts.h"

RectPainter::RectPainter(GraphicsDevice& device) : Sprite(device), white_(device) {
    const std::string path = device.PicturePath("white");
    ok_ = Succeeded(white_.LoadSpp(path.c_str(), 1, 1, 0, 0, 0xFF000000u));
    if (!ok_) device.ReportError(Marked("エラー[300]:作成でエラーが発生しました。"));
}

void RectPainter::DrawFill(platform::Argb colour) { Draw(white_, colour); }

void RectPainter::FillRect(int left, int top, int right, int bottom, platform::Argb colour) {
    const int w = right - left;
    const int h = bottom - top;
    // For (10, 20, 110, 70) the centre is (60, 45) and the scales are 100 and 50.
    SetPosition(w * 0.5f + left, h * 0.5f + top);
    scaleX = static_cast<float>(w);
    scaleY = static_cast<float>(h);
    DrawFill(colour);
}
