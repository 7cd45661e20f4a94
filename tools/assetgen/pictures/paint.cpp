/*
 * Supplies the colour mixing, repeatable random numbers, path builders and fills from which
 * pictures are composed. A typical shape is built by a path function, filled with preserve set so
 * that the path survives, and then stroked by Outline, which clears it. Glow and Twinkle instead
 * build and paint their own shapes in one call. The functions work in the caller's current cairo
 * transform.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside that range can leave the
// valid colour range.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, Hex(0xFFF8EC), t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Hex(0x1C1030), t); }

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// A 32-bit xorshift step. A state of zero would stay zero for ever; the constant added in the
// constructor keeps seed 0 away from it. Changing the shifts or the number of calls changes every
// later value drawn from the same generator.
uint32_t Rng::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits over 2^24, so the largest result is just below 1.
double Rng::Unit() { return (Next() >> 8) / 16777216.0; }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
// Needs hi >= lo, since hi = lo - 1 would make the divisor zero. Int(3, 5) takes the remainder by
// 3, so a raw 7 gives 3 + 1 = 4.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

void FillShaded(cairo_t* cr, Rgb base, double cx, double cy, double radius, bool preserve) {
    // For radius 10 at (50, 50) the light starts at (46.5, 46) and the shade ends on a circle of
    // 11.5 around the centre. The gradient does not look at the path, so centre and radius must be
    // chosen to fit the shape.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.05,
                                                     cx, cy, radius * 1.15);
    const Rgb hi = Lighter(base, 0.45), lo = Darker(base, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    if (preserve) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    // The context holds its own reference to the source, so this releases only ours.
    cairo_pattern_destroy(p);
}

void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0.0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    if (preserve) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Colour, width and round joins and caps stay set on the context afterwards, and later plain
// strokes inherit them.
void Outline(cairo_t* cr, double width, bool preserve, Rgb ink) {
    SetColor(cr, ink);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (preserve) cairo_stroke_preserve(cr);
    else cairo_stroke(cr);
}

void WobblyEllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& rng, double wobble) {
    constexpr int kSteps = 28;
    double offsets[kSteps];
    // Takes exactly 28 values from rng, whatever the size of the ellipse.
    for (double& o : offsets) o = rng.Range(-wobble, wobble);
    cairo_new_sub_path(cr);
    for (int i = 0; i <= kSteps * 4; ++i) {
        // Smoothly interpolated wobble between the control offsets.
        const double t = static_cast<double>(i) / 4.0;
        const int k = static_cast<int>(t) % kSteps;
        const double f = t - std::floor(t);
        const double s = f * f * (3 - 2 * f);
        // The index wraps, so the last offset blends back into the first. Offsets 1 and -1 at f =
        // 0.25 give s = 0.156 and a wobble of about 0.69.
        const double o = offsets[k] + (offsets[(k + 1) % kSteps] - offsets[k]) * s;
        const double a = 2 * M_PI * t / kSteps;
        const double x = cx + (rx + o) * std::cos(a), y = cy + (ry + o) * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before any stroke keeps the line width even; only the path is stretched. Neither
    // radius may be zero, because cairo rejects a scale that cannot be inverted.
    cairo_restore(cr);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the corners to half the shorter side: a 10 x 4 box with r = 3 gets r = 2 and fully
    // round ends. cairo_arc adds the straight edges between corners.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate; with five points the step is 36 degrees, starting at -90,
        // which is up because y grows downwards.
        const double a = rotation - M_PI / 2 + M_PI * i / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0.0);
    cairo_set_source(cr, p);
    // The arc would join a path already under construction, so call this with the path empty.
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Twinkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha) {
    Glow(cr, cx, cy, size * 0.9, c, alpha * 0.6);
    SetColor(cr, c, alpha);
    // The sides bend in close to the centre, which makes the arms thin: size 5 gives w = 0.8.
    const double w = size * 0.16;
    cairo_move_to(cr, cx, cy - size);
    cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + size, cy);
    cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + size);
    cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - size, cy);
    cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - size);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace assetgen
