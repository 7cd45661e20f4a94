/*
 * Draws text from a sheet of glyph cells that the constructor loads. DrawText takes each byte
 * through GlyphCode and GlyphCell to a cell, then draws it at a moving pen between one Begin and
 * End of the sprite.
 */
#include "gfx/bitmap_text.h"

#include <string>

#include "gfx/graphics_device.h"
#include "lang/texts.h"

// Codes run ten to a row but the sheet's cells sixteen, which GlyphCell bridges: 'b' is code 31,
// row 3 column 1, so cell 1 + 3 * 16 = 49.
int GlyphCode(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 30 + (c - 'a');
    if (c >= '0' && c <= '9') return 60 + (c - '0');
    switch (c) {
        case '.': return 70;
        case '!': return 71;
        case '?': return 72;
        case '+': return 73;
        case '-': return 74;
        case '/': return 76;
        case ':': return 77;
        case ';': return 78;
        case '@': return 79;
        case '#': return 80;
        case '$': return 81;
        case '%': return 82;
        case '&': return 83;
        case '\'': return 84;
        case '"': return 85;
        case '\\': return 86;
        case '(': return 87;
        case ')': return 88;
        case ',': return 89;
        case '=': return 90;
        case ' ': return 100;
        // A byte with no case of its own lands here, so a multi-byte character shows this glyph
        // once per byte.
        default: return 75;
    }
}

BitmapText::BitmapText(GraphicsDevice& device) : sheet_(device), sprite_(device) {
    const std::string path = device.PicturePath("alpha");
    ok_ = Succeeded(sheet_.LoadSpp(path.c_str(), 32, 32, 16, 16, 0xFF000000u));
    if (!ok_) device.ReportError(Marked("エラー:ファイルがありません。"));
}

Result BitmapText::DrawText(const char* text, platform::PointF position, platform::Argb colour,
                            unsigned advance, unsigned lineHeight) {
    if (advance == 0) advance = static_cast<unsigned>(sheet_.cellWidth);
    if (lineHeight == 0) lineHeight = static_cast<unsigned>(sheet_.cellHeight);
    platform::PointF pen = position;
    const Result r = sprite_.Begin();
    if (Failed(r)) return r;
    // Null or empty text draws nothing, yet Begin and End still run as a pair.
    for (const char* p = text; p && *p; ++p) {
        if (*p == '\n') {
            pen.x = position.x;
            pen.y += static_cast<float>(lineHeight);
            continue;
        }
        sheet_.cell = GlyphCell(GlyphCode(static_cast<unsigned char>(*p)));
        sprite_.SetPosition(pen);
        sprite_.Draw(sheet_, colour);
        pen.x += static_cast<float>(advance);
    }
    sprite_.End();
    return kOk;
}
