#pragma once
#include "canvas.h"

namespace assetgen {

// The six areas as scrolling worlds seen from above, each at its world size.
void DrawFrightenedForest(Canvas& canvas);   // 1024
void DrawAbandonedWorkshop(Canvas& canvas);  // 1024
void DrawWitheredLand(Canvas& canvas);       // 1400
void DrawFrozenNight(Canvas& canvas);        // 1600
void DrawHollowWorld(Canvas& canvas);        // 1800
void DrawCreatureLair(Canvas& canvas);       // 2048

}  // namespace assetgen
