#pragma once
#include "canvas.h"

namespace assetgen {

// The bitmap text's glyph sheet: 16 x 16 cells of 32 x 32, light letters on the black key.
void DrawGlyphSheet(Canvas& canvas);
// The plain white texel the rectangle painter tints.
void DrawWhite(Canvas& canvas);

// The sheet cell of a glyph code, and the code of a character (the catch-all for others).
int GlyphCell(int code);
int GlyphCode(char c);

}  // namespace assetgen
