/*
 * Supplies the rectangle tests, colour packing and direction arithmetic that the stage's objects
 * share, as free functions that keep no state.
 */
#include "stage/game_object.h"

#include <cmath>


bool RectsOverlap(const ScreenRect& a, const ScreenRect& b) {
    return b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom;
}

ScreenRect SquareAround(platform::PointF s, float h) {
    return {static_cast<int>(std::trunc(s.x - h)), static_cast<int>(std::trunc(s.y - h)),
            static_cast<int>(std::trunc(s.x + h)), static_cast<int>(std::trunc(s.y + h))};
}

// Masking keeps an out-of-range value out of its neighbours' bits: 256 wraps to 0 and 300 to 44.
platform::Argb MakeArgb(int a, int r, int g, int b) {
    return (static_cast<platform::Argb>(a & 0xFF) << 24) | (static_cast<platform::Argb>(r & 0xFF) << 16) |
           (static_cast<platform::Argb>(g & 0xFF) << 8) | static_cast<platform::Argb>(b & 0xFF);
}

platform::Argb GreyArgb(int a, int f) { return MakeArgb(a, f, f, f); }

bool UnitToward(platform::PointF from, platform::PointF to, platform::PointF& out) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a NaN distance fails too; an overflowed one is caught by
    // isfinite.
    if (!(dist > 1e-4f) || !std::isfinite(dist)) return false;
    out = {dx / dist, dy / dist};
    return true;
}

