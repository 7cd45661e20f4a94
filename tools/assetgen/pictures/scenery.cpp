/*
 * Paints the parts of a storybook scene onto a cairo context: buildings, trees, hills, sky, stars
 * and a moon. Most solid shapes are built as one path, filled with the path kept, then stroked
 * with Outline. Later calls cover earlier ones, so callers must paint from back to front. Random
 * details come from the caller's Rng, so adding or reordering draws changes what is painted
 * afterwards with the same generator.
 */
#include "scenery.h"

#include <cmath>

namespace assetgen {

namespace {

// The margin widens the rectangle on all four sides, and points exactly on the widened edge count
// as outside. A rectangle from x 120 to 500 with margin 12 catches x between 108 and 512.
bool Inside(const Rect& r, double x, double y, double margin) {
    return x > r.x - margin && x < r.x + r.w + margin && y > r.y - margin && y < r.y + r.h + margin;
}

void DrawWindow(cairo_t* cr, double x, double y, double w, double h, const HouseStyle& s, bool lit) {
    if (lit && s.windowGlow > 0) Glow(cr, x + w / 2, y + h / 2, w * 1.6, s.window, 0.35 * s.windowGlow);
    RoundedRectPath(cr, x, y, w, h, w * 0.35);
    SetColor(cr, lit ? s.window : Darker(s.wall, 0.45));
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
    SetColor(cr, kInk, 0.7);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.45);
    cairo_line_to(cr, x + w, y + h * 0.45);
    cairo_stroke(cr);
}

}  // namespace

// Works back to front: chimney, walls, roof, then windows and door. The chimney takes one or two
// random numbers, the lean one and each window one, so changing a size can alter houses drawn
// later.
void DrawHouse(cairo_t* cr, double x, double baseY, double w, double h, double roofH, const HouseStyle& s,
               Rng& rng) {
    const double top = baseY - h;
    // Chimney behind the roof.
    if (rng.Unit() < 0.6) {
        const double cx = x + w * rng.Range(0.62, 0.78);
        cairo_rectangle(cr, cx, top - roofH * 0.8, w * 0.09, roofH * 0.7);
        SetColor(cr, Darker(s.roof, 0.2));
        cairo_fill_preserve(cr);
        Outline(cr, 1.6);
    }
    // Walls, a little crooked like a hand-drawn house.
    const double lean = rng.Range(-1.5, 1.5);
    // Only the top corners shift by lean; the foot stays on x to x + w. The roof's ends and ridge
    // shift with them.
    cairo_move_to(cr, x, baseY);
    cairo_line_to(cr, x + lean, top);
    cairo_line_to(cr, x + w + lean, top);
    cairo_line_to(cr, x + w, baseY);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, top, x + w, baseY);
    const Rgb a = Lighter(s.wall, 0.12), b = Darker(s.wall, 0.18);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 2.0);
    // Roof with an overhang.
    const double over = w * 0.08;
    cairo_move_to(cr, x - over + lean, top + 2);
    cairo_curve_to(cr, x + w * 0.25, top - roofH * 0.5, x + w * 0.4, top - roofH * 0.9, x + w / 2 + lean,
                   top - roofH);
    cairo_curve_to(cr, x + w * 0.6, top - roofH * 0.9, x + w * 0.75, top - roofH * 0.5, x + w + over + lean,
                   top + 2);
    cairo_close_path(cr);
    FillVertical(cr, Lighter(s.roof, 0.15), Darker(s.roof, 0.15), top - roofH, top, true);
    Outline(cr, 2.0);
    // Roof tiles: a few scalloped rows.
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    SetColor(cr, Darker(s.roof, 0.35), 0.6);
    // Runs for f = 0.3, 0.52 and 0.74, three straight rows widening toward the eaves; at 0.3 the
    // row sits 0.7 of roofH above the wall top.
    for (double f = 0.3; f < 0.95; f += 0.22) {
        const double yy = top - roofH * (1 - f);
        const double half = (w / 2 + over) * f;
        cairo_move_to(cr, x + w / 2 + lean - half, yy);
        cairo_line_to(cr, x + w / 2 + lean + half, yy);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Leaves out the door as well as the windows, and takes no more random numbers.
    if (!s.windows) return;
    // Windows and a door.
    const int cols = w > 70 ? 2 : 1;
    const double ww = std::min(w * 0.22, 16.0), wh = ww * 1.3;
    // A row is added only while more than 20 px stay free beneath it. With w 80 and h 100, wh is
    // 20.8: rows needing 50.8 and 83.6 fit, a third needing 116.4 does not. A very low wall gets
    // none.
    for (int r = 0; r * (wh + 12) + wh + 30 < h; ++r)
        for (int c = 0; c < cols; ++c) {
            const double wx = x + (c + 1) * w / (cols + 1) - ww / 2 + (cols == 1 ? w * 0.15 : 0);
            DrawWindow(cr, wx, top + 10 + r * (wh + 12), ww, wh, s, rng.Unit() < 0.75);
        }
    const double dw = std::min(w * 0.22, 18.0), dx = cols == 1 ? x + w * 0.18 : x + w / 2 - dw / 2;
    cairo_move_to(cr, dx, baseY);
    cairo_line_to(cr, dx, baseY - dw * 1.2);
    // From pi to 0 cairo_arc runs on through growing angles, which is over the top because y
    // points down.
    cairo_arc(cr, dx + dw / 2, baseY - dw * 1.2, dw / 2, M_PI, 0);
    cairo_line_to(cr, dx + dw, baseY);
    cairo_close_path(cr);
    SetColor(cr, Darker(s.roof, 0.3));
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
}

void DrawTower(cairo_t* cr, double cx, double baseY, double w, double h, const HouseStyle& s) {
    const double x = cx - w / 2, top = baseY - h;
    cairo_rectangle(cr, x, top, w, h);
    FillVertical(cr, Lighter(s.wall, 0.1), Darker(s.wall, 0.2), top, baseY, true);
    Outline(cr, 2.2);
    cairo_move_to(cr, x - w * 0.15, top + 2);
    cairo_curve_to(cr, cx - w * 0.2, top - h * 0.2, cx - 2, top - h * 0.4, cx, top - h * 0.5);
    cairo_curve_to(cr, cx + 2, top - h * 0.4, cx + w * 0.2, top - h * 0.2, x + w * 1.15, top + 2);
    cairo_close_path(cr);
    FillVertical(cr, Lighter(s.roof, 0.2), Darker(s.roof, 0.2), top - h * 0.5, top, true);
    Outline(cr, 2.2);
    // A little star on the tip.
    StarPath(cr, cx, top - h * 0.5 - 6, 6, 2.6);
    SetColor(cr, Hex(0xFFE07A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    // Clock.
    const double cy = top + w * 0.55, r = w * 0.3;
    if (s.windowGlow > 0) Glow(cr, cx, cy, r * 2.2, s.window, 0.4 * s.windowGlow);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetColor(cr, Lighter(s.window, 0.3));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.7);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.2);
    Outline(cr, 1.6);
    // Tall arched window.
    const double ww = w * 0.28;
    // The clock is placed by w but this window by h, so a tower wider than about half its height
    // would bring the two together.
    cairo_move_to(cr, cx - ww / 2, top + h * 0.85);
    cairo_line_to(cr, cx - ww / 2, top + h * 0.5);
    cairo_arc(cr, cx, top + h * 0.5, ww / 2, M_PI, 0);
    cairo_line_to(cr, cx + ww / 2, top + h * 0.85);
    cairo_close_path(cr);
    SetColor(cr, s.windowGlow > 0 ? s.window : Darker(s.wall, 0.4));
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
}

void DrawTree(cairo_t* cr, double x, double baseY, double size, Rgb leaves, Rgb trunk, Rng& rng) {
    cairo_move_to(cr, x - size * 0.08, baseY);
    cairo_line_to(cr, x - size * 0.05, baseY - size * 0.7);
    cairo_line_to(cr, x + size * 0.05, baseY - size * 0.7);
    cairo_line_to(cr, x + size * 0.08, baseY);
    cairo_close_path(cr);
    SetColor(cr, trunk);
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
    const double cy = baseY - size * 0.85;
    // The side blobs reach below the trunk's top at 0.7 of size and cover it. The crown ends near
    // 1.3 of size, about 78 px for size 60.
    for (int i = 0; i < 3; ++i) {
        const double ox = (i - 1) * size * 0.22, oy = (i == 1 ? -size * 0.15 : 0);
        WobblyEllipsePath(cr, x + ox, cy + oy, size * 0.32, size * 0.3, rng, size * 0.03);
        FillShaded(cr, leaves, x + ox, cy + oy, size * 0.32, true);
        Outline(cr, 1.6);
    }
}

void DrawHills(cairo_t* cr, double x0, double x1, double y, double amplitude, double bottom, Rgb top, Rgb low,
               Rng& rng) {
    const double p1 = rng.Range(0, 6.28), p2 = rng.Range(0, 6.28);
    const double f1 = rng.Range(0.004, 0.008), f2 = rng.Range(0.011, 0.02);
    cairo_move_to(cr, x0, bottom);
    // The weights 0.65 and 0.35 add up to 1, so the edge stays within amplitude of y. Running past
    // x1 keeps the last step from stopping short of it.
    for (double x = x0; x <= x1 + 4; x += 4)
        cairo_line_to(cr, x, y - amplitude * (0.65 * std::sin(x * f1 + p1) + 0.35 * std::sin(x * f2 + p2)));
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
    FillVertical(cr, top, low, y - amplitude, bottom, true);
    Outline(cr, 2.0, false, Darker(top, 0.5));
}

void DrawSky(cairo_t* cr, double w, double y0, double y1, const SkyStop* stops, int count) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (int i = 0; i < count; ++i)
        cairo_pattern_add_color_stop_rgb(p, stops[i].at, stops[i].color.r, stops[i].color.g, stops[i].color.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void DrawStarField(cairo_t* cr, const Rect& area, int count, Rng& rng, const Rect* avoid, int avoidCount) {
    const Rgb tints[] = {Hex(0xFFF4D6), Hex(0xDDE6FF), Hex(0xFFE0B8), Hex(0xF0E8FF)};
    for (int i = 0; i < count; ++i) {
        const double x = area.x + rng.Unit() * area.w, y = area.y + rng.Unit() * area.h;
        const Rgb c = tints[rng.Int(0, 3)];
        const double big = rng.Unit();
        bool quiet = false;
        // The 12 px margin exceeds the largest twinkle size, 11. With avoidCount 0 the loop never
        // reads avoid, so null is fine.
        for (int k = 0; k < avoidCount; ++k) quiet = quiet || Inside(avoid[k], x, y, 12);
        if (big > 0.93 && !quiet) {
            Twinkle(cr, x, y, rng.Range(5, 11), c, 0.95);
        } else {
            // Stars in quiet areas are kept, but small and faint. They take one random number here
            // and other plain stars two, so moving an avoid rectangle changes the stars that
            // follow.
            const double r = quiet ? rng.Range(0.4, 0.9) : rng.Range(0.5, 1.7);
            SetColor(cr, c, quiet ? 0.5 : rng.Range(0.55, 1.0));
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void DrawCrescent(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    Glow(cr, cx, cy, r * 2.6, c, 0.35);
    // The bite is cut inside a group, so it erases the disc and not the sky or glow already
    // painted. Popping the group also brings back the previous operator.
    cairo_push_group(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    FillShaded(cr, c, cx, cy, r);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // Shifted right and up, the bite leaves the moon thickest at lower left. For r 52 its radius
    // is 44.2, centred 23.4 right and 13 up.
    cairo_arc(cr, cx + r * 0.45, cy - r * 0.25, r * 0.85, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace assetgen
