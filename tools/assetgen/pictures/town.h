#pragma once
#include "canvas.h"

namespace assetgen {

// The town square of the hub: in the warm afternoon, and at dawn once the last creature is gone.
void DrawTownDay(Canvas& canvas);
void DrawTownDawn(Canvas& canvas);

}  // namespace assetgen
