#pragma once
#include <cairo.h>

#include "canvas.h"

namespace assetgen {

enum class PoetView { Back, Front, Right, Left };

struct PoetPose {
    PoetView view = PoetView::Front;
    bool step = false;      // second walking frame: wings up, other foot forward
    bool blink = false;
    bool dizzy = false;     // falling: swirling eyes, drooping wings
    double spin = 0.0;      // radians about the cell centre
};

// Draws the little angel poet into the 64 x 64 box at the current origin.
void DrawPoet(cairo_t* cr, const PoetPose& pose);
// The player's sheet: 8 x 8 cells of 64 x 64 on the black key.
void DrawPoetSheet(Canvas& canvas);
// The poet's lyre, its foot at (x, y), about 8 x 12 px at scale 1.
void DrawLyre(cairo_t* cr, double x, double y, double scale, double angle);

}  // namespace assetgen
