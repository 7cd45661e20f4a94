#pragma once
#include "canvas.h"

namespace assetgen {

// The people of the town, as the hub's windows show them.
void DrawGuideSheet(Canvas& canvas);        // 2 x 4 cells of 64 x 64; cells 6 and 7 talk
void DrawGuideLanternSheet(Canvas& canvas); // the same grid, the guide with his evening lantern
void DrawMerchant(Canvas& canvas);          // two 256 x 256 cells, one above the other
void DrawPainter(Canvas& canvas);           // one 256 x 256 picture of the floating painter
void DrawPainterGirl(Canvas& canvas);       // one 128 x 128 picture, on the white key

}  // namespace assetgen
