#pragma once
#include "canvas.h"

namespace assetgen {

// Small stage pictures, all on the black key.
void DrawStar(Canvas& canvas);     // a pale star the game tints gold
void DrawItems(Canvas& canvas);    // barrier bubble, vitality heart
void DrawOutGate(Canvas& canvas);  // the exit gate closed, then open
void DrawNote(Canvas& canvas);     // a light note the game tints by instrument

}  // namespace assetgen
