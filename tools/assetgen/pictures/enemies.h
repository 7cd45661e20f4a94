#pragma once
#include "canvas.h"

namespace assetgen {

// The creature sheet: 16 x 4 cells of 64 x 64 on the black key. Row r of the game's kind table
// owns cells 4r..4r+2 (three frames); the shots, the final creature and the spawn point use one cell.
// Everything is drawn pale, because the game tints creatures by kind and by health.
void DrawEnemySheet(Canvas& canvas);

}  // namespace assetgen
