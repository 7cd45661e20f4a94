#pragma once
#include <cairo.h>

#include <cstdint>

namespace assetgen {

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);
Rgb Darker(Rgb c, double t);

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// A small deterministic generator, so every run draws the same picture.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    uint32_t Next();
    double Unit();                    // [0, 1)
    double Range(double lo, double hi);
    int Int(int lo, int hi);          // [lo, hi]

private:
    uint32_t state_;
};

// The storybook ink used for outlines everywhere: a warm dark plum, never pure black.
inline constexpr Rgb kInk = Hex(0x2E1F33);

// Fills the current path with a radial light from the upper left (highlight to base to shade).
void FillShaded(cairo_t* cr, Rgb base, double cx, double cy, double radius, bool preserve = false);
// Fills the current path with a vertical gradient.
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve = false);
// Strokes the current path with the ink outline.
void Outline(cairo_t* cr, double width, bool preserve = false, Rgb ink = kInk);

// Paths of hand-drawn looking shapes: the radius wavers a little along the edge.
void WobblyEllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& rng, double wobble);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A star with `points` tips, first tip straight up.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5,
              double rotation = 0.0);
// A soft round glow of the colour fading to nothing.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// A four-pointed twinkle.
void Twinkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha);

}  // namespace assetgen
