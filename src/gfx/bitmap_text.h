#pragma once
#include "gfx/result.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"

class GraphicsDevice;

// Glyph code of one byte of ASCII text on the glyph sheet.
int GlyphCode(unsigned char c);
// Cell of the glyph sheet that shows glyph code g.
inline int GlyphCell(int g) { return g % 10 + g / 10 * 16; }

// ASCII labels and numbers drawn from the 32 x 32 cells of the glyph sheet.
class BitmapText {
public:
    explicit BitmapText(GraphicsDevice& device);

    // Each glyph cell is centred on the pen; advance and lineHeight 0 mean the cell size.
    Result DrawText(const char* text, platform::PointF position, platform::Argb colour, unsigned advance,
                    unsigned lineHeight);

    bool IsOk() const { return ok_; }

private:
    Texture sheet_;
    Sprite sprite_;
    bool ok_ = false;
};
