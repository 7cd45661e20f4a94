/*
 * Paints the small stage pictures in fixed pixel coordinates. The star and the items use 32 px
 * cells, the gate and the note 64 px cells. Pictures with two cells paint the first at the origin
 * and the second through a translate between save and restore: items lie side by side, gates one
 * above the other. Both gate cells share DrawGateFrame, whose opening must match the shapes of the
 * doors and the light.
 */
#include "stage_sprites.h"

#include <cmath>

#include "paint.h"

namespace assetgen {

namespace {

void RoundStarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    // A five-pointed star with softened tips, like a cookie cutter.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a0 = -M_PI / 2 + M_PI * i / 5;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a0), y = cy + r * std::sin(a0);
        if (i == 0) {
            cairo_move_to(cr, x, y);
            continue;
        }
        // An edge bends through a control point at the half-step angle, a little outside the mean
        // radius: for 14 and 6.4 that is 10.2 times 1.02, about 10.4. The other control point sits
        // on the vertex itself.
        const double am = -M_PI / 2 + M_PI * (i - 0.5) / 5;
        const double rm = (outer + inner) * 0.5 * 1.02;
        cairo_curve_to(cr, cx + rm * std::cos(am), cy + rm * std::sin(am), x, y, x, y);
    }
    cairo_close_path(cr);
}

void DrawGateFrame(cairo_t* cr) {
    // The stone arch: two pillars and a round top, with a star keystone.
    cairo_move_to(cr, 8, 60);
    cairo_line_to(cr, 8, 26);
    cairo_arc(cr, 32, 26, 24, M_PI, 0);
    cairo_line_to(cr, 56, 60);
    cairo_line_to(cr, 47, 60);
    cairo_line_to(cr, 47, 27);
    // Running the inner arch backwards leaves the doorway open within a single path. Plain
    // cairo_arc from 0 to pi would pass below the centre instead of over the top.
    cairo_arc_negative(cr, 32, 27, 15, 0, M_PI);
    cairo_line_to(cr, 17, 60);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xE8E2F2), Hex(0xA9A2C2), 2, 60, true);
    Outline(cr, 1.6);
    SetColor(cr, Hex(0x8E87A8));
    cairo_set_line_width(cr, 0.9);
    for (double y : {36.0, 46.0}) {
        cairo_move_to(cr, 8.5, y);
        cairo_line_to(cr, 16.5, y);
        cairo_move_to(cr, 47.5, y);
        cairo_line_to(cr, 55.5, y);
    }
    // The angles skip -1.57, straight up, where the star covers the crown. Radii 15.5 and 23.5 end
    // the joints half a pixel short of both arcs.
    for (double a : {-2.4, -1.9, -1.25, -0.7}) {
        cairo_move_to(cr, 32 + 15.5 * std::cos(a), 27 + 15.5 * std::sin(a));
        cairo_line_to(cr, 32 + 23.5 * std::cos(a), 26 + 23.5 * std::sin(a));
    }
    cairo_stroke(cr);
    StarPath(cr, 32, 7, 6.5, 2.8);
    SetColor(cr, Hex(0xFFE58A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.1);
}

}  // namespace

void DrawStar(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    Glow(cr, 16, 16.5, 16, Hex(0xFFF6D8), 0.45);
    // Centred at y 17 because a five-pointed star reaches less far down than up: its tip is at y 3
    // and its feet near 28.3, almost even in the cell.
    RoundStarPath(cr, 16, 17, 14, 6.4);
    FillShaded(cr, Hex(0xFFF2C0), 16, 17, 13, true);
    Outline(cr, 1.4, false, Hex(0x7A5A26));
    Twinkle(cr, 12, 12.5, 3.2, Hex(0xFFFFF4), 1.0);
}

void DrawItems(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Cell 0: the barrier, a bubble with a little shield in it.
    Glow(cr, 16, 16, 16, Hex(0x9CD8FF), 0.5);
    cairo_arc(cr, 16, 16, 12.5, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(12, 11, 1, 16, 16, 13);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.95, 0.99, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.55, 0.82, 0.98, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.55, 0.9, 1.0);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 1.3, false, Hex(0x1E3C6E));
    cairo_move_to(cr, 16, 9.5);
    cairo_curve_to(cr, 19, 11, 21, 11, 22, 11);
    cairo_curve_to(cr, 22, 17, 20, 21, 16, 23);
    cairo_curve_to(cr, 12, 21, 10, 17, 10, 11);
    cairo_curve_to(cr, 11, 11, 13, 11, 16, 9.5);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xFFF0B0), 16, 15, 7, true);
    Outline(cr, 1.0, false, Hex(0x5A4A20));
    // Painted after the shield, which it overlaps, so the gloss reads as the bubble's surface in
    // front of it.
    EllipsePath(cr, 11.5, 10, 3, 1.8);
    SetColor(cr, Hex(0xFBFEFF), 0.9);
    cairo_fill(cr);
    // Cell 1: vitality, a plump heart.
    cairo_save(cr);
    cairo_translate(cr, 32, 0);
    Glow(cr, 16, 16, 16, Hex(0xFFB0C0), 0.5);
    // The halves mirror about x = 16, matching x values adding up to 32, as 4.5 and 27.5 do;
    // change both sides together.
    cairo_move_to(cr, 16, 27);
    cairo_curve_to(cr, 8, 21, 3, 16, 4.5, 10.5);
    cairo_curve_to(cr, 6, 5, 13, 4.5, 16, 10);
    cairo_curve_to(cr, 19, 4.5, 26, 5, 27.5, 10.5);
    cairo_curve_to(cr, 29, 16, 24, 21, 16, 27);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF0607A), 15, 14, 12, true);
    Outline(cr, 1.4, false, Hex(0x5A1A2A));
    EllipsePath(cr, 10, 10.5, 2.6, 1.7);
    SetColor(cr, Hex(0xFFF0F4), 0.9);
    cairo_fill(cr);
    Twinkle(cr, 23, 8, 3.5, Hex(0xFFFAF0), 1.0);
    cairo_restore(cr);
}

void DrawOutGate(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Cell 0: closed. Wooden doors with a star lock.
    cairo_move_to(cr, 17, 60);
    cairo_line_to(cr, 17, 27);
    cairo_arc(cr, 32, 27, 15, M_PI, 0);
    cairo_line_to(cr, 47, 60);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xC89A6E), Hex(0x8A6248), 12, 60, true);
    Outline(cr, 1.4);
    SetColor(cr, Hex(0x6E4A36));
    cairo_set_line_width(cr, 1.0);
    for (double x : {24.5, 39.5}) {
        cairo_move_to(cr, x, 16);
        cairo_line_to(cr, x, 60);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, 32, 12);
    cairo_line_to(cr, 32, 60);
    Outline(cr, 1.4);
    cairo_arc(cr, 32, 38, 5, 0, 2 * M_PI);
    SetColor(cr, Hex(0xD8D0E8));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    StarPath(cr, 32, 38, 3.2, 1.4);
    SetColor(cr, Hex(0x6A5A8A));
    cairo_fill(cr);
    // Painted last so the stone covers the outer half of the door's outline.
    DrawGateFrame(cr);
    // Cell 1: open. Light pours out of a swirling doorway.
    cairo_save(cr);
    cairo_translate(cr, 0, 64);
    cairo_move_to(cr, 17, 60);
    cairo_line_to(cr, 17, 27);
    cairo_arc(cr, 32, 27, 15, M_PI, 0);
    cairo_line_to(cr, 47, 60);
    cairo_close_path(cr);
    // The lower corners are about 28.3 from the centre, beyond the radius 26, and take the last
    // colour, since cairo pads gradients by default.
    cairo_pattern_t* p = cairo_pattern_create_radial(32, 36, 2, 32, 36, 26);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.99, 0.93);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.98, 0.88, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.6, 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Hex(0xFFFFFF), 0.7);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 32, 38);
        for (int k = 1; k <= 24; ++k) {
            // The arms start 2.09 apart, a third of a turn. Each winds just over one turn, 6.72 by
            // k = 24, and ends at r 13.2, inside the doorway's 15 px half width.
            const double a = i * 2.09 + k * 0.28, r = k * 0.55;
            cairo_line_to(cr, 32 + r * std::cos(a), 38 + r * std::sin(a) * 1.2);
        }
        cairo_stroke(cr);
    }
    // The doors swung wide against the pillars.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side ? 47 : 17, x1 = side ? 53 : 11;
        cairo_move_to(cr, x0, 60);
        cairo_line_to(cr, x0, 22);
        cairo_line_to(cr, x1, 25);
        cairo_line_to(cr, x1, 58);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xB08A64));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
    DrawGateFrame(cr);
    Twinkle(cr, 26, 30, 3.5, Hex(0xFFFFF0), 1.0);
    Twinkle(cr, 39, 46, 2.8, Hex(0xFFFFF0), 1.0);
    cairo_restore(cr);
}

// The game tints the note by the instrument and the note's age (green to blue, red to green),
// multiplying every pixel: a pure white body shows the tint at its brightest, so the note reads
// on dark areas, and a thick near-black outline, which no tint lightens, reads on light ones.
void DrawNote(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    Glow(cr, 32, 34, 31, Hex(0xFFFFFF), 0.55);
    // Two beamed eighth notes, tilted a little as if dancing, as large as the cell allows.
    cairo_save(cr);
    // The calls apply to points in reverse: (32, 30) moves to the origin, is scaled and tilted
    // there, then lands on the cell centre.
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, -0.12);
    cairo_scale(cr, 1.16, 1.16);
    cairo_translate(cr, -32, -30);
    // Adds to the current path and paints nothing. cairo_restore undoes the rotation but keeps the
    // path, so the heads stay tilted.
    auto head = [&](double x, double y) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.45);
        EllipsePath(cr, 0, 0, 8.2, 6.0);
        cairo_restore(cr);
    };
    head(19.5, 46);
    head(41.5, 41);
    cairo_rectangle(cr, 24.2, 14, 4.4, 32);
    cairo_rectangle(cr, 46.2, 9, 4.4, 32);
    cairo_move_to(cr, 24.2, 12);
    cairo_line_to(cr, 50.6, 7);
    cairo_line_to(cr, 50.6, 17);
    cairo_line_to(cr, 24.2, 22);
    cairo_close_path(cr);
    // Heads, stems and beam overlap; the winding rule fills the overlaps solid, where even-odd
    // would punch holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Stroked before the fill, with the path kept: the white then hides the inner half of the
    // stroke and the lines where parts cross, leaving 2.6 of the 5.2 outside.
    Outline(cr, 5.2, true, Hex(0x0C0A14));
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_restore(cr);
    Twinkle(cr, 10, 18, 4.5, Hex(0xFFFFFF), 0.95);
}

}  // namespace assetgen
