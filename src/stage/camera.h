#pragma once
#include "platform/types.h"

// The view of the stage on the screen, taken from the poet once she has moved in a frame: a
// world point is moved by her world position onto the point where she is drawn.
struct Camera {
    platform::PointF poet;    // her world position
    platform::PointF screen;  // where she is drawn
    platform::PointF ToScreen(platform::PointF world) const {
        return {world.x - poet.x + screen.x, world.y - poet.y + screen.y};
    }
};
