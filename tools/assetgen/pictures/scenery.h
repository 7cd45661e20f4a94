#pragma once
#include <cairo.h>

#include "paint.h"

namespace assetgen {

// Pieces of the storybook town and its sky, shared by the title and the town pictures.

struct HouseStyle {
    Rgb wall;
    Rgb roof;
    Rgb window;       // lit windows glow in this colour
    double windowGlow;  // 0 for daylight
    bool windows = true;  // false: the caller draws its own
};

// A house standing on baseY, its left wall at x.
void DrawHouse(cairo_t* cr, double x, double baseY, double w, double h, double roofH, const HouseStyle& style,
               Rng& rng);
// A tower with a pointed spire and a round clock.
void DrawTower(cairo_t* cr, double cx, double baseY, double w, double h, const HouseStyle& style);
// A round-crowned tree.
void DrawTree(cairo_t* cr, double x, double baseY, double size, Rgb leaves, Rgb trunk, Rng& rng);
// A rolling hill band filled from its wavy top edge down to bottom.
void DrawHills(cairo_t* cr, double x0, double x1, double y, double amplitude, double bottom, Rgb top, Rgb low,
               Rng& rng);
// A sky gradient through the given stops (position 0..1 over y0..y1).
struct SkyStop {
    double at;
    Rgb color;
};
void DrawSky(cairo_t* cr, double w, double y0, double y1, const SkyStop* stops, int count);
// Scattered stars inside the rectangle, skipping `avoid` rectangles for the bright ones.
struct Rect {
    double x, y, w, h;
};
void DrawStarField(cairo_t* cr, const Rect& area, int count, Rng& rng, const Rect* avoid = nullptr,
                   int avoidCount = 0);
void DrawCrescent(cairo_t* cr, double cx, double cy, double r, Rgb c);

}  // namespace assetgen
