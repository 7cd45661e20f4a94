/*
 * Paints the ground pictures of six areas with cairo, one Draw function per area. Each Draw
 * function seeds its own Rng and works from back to front: a ground that fills the canvas, then
 * scattered details and larger objects, and translucent effects last. The helpers take the Rng by
 * reference, so adding, removing or reordering draws changes what comes after them in that area.
 * They also share one cairo context, whose path, colour, line width, dash and transform carry over
 * to the next helper unless they are consumed, reset or restored.
 */
#include "areas.h"

#include <algorithm>
#include <cmath>

#include "paint.h"
#include "scenery.h"

namespace assetgen {

namespace {

// Calls place(x, y) once per cell of a jittered grid, so details cover the whole world evenly.
template <typename Place>
void Scatter(double w, double h, double spacing, Rng& rng, Place&& place) {
    // The jitter of 0.45 of a cell keeps a point inside its own cell. With w 400, h 300 and
    // spacing 100 there are 4 by 3 calls, the first between 5 and 95 on both axes. Rows run from
    // top to bottom, so an object overlaps those of the rows above it.
    for (double y = spacing / 2; y < h; y += spacing)
        for (double x = spacing / 2; x < w; x += spacing)
            place(x + rng.Range(-0.45, 0.45) * spacing, y + rng.Range(-0.45, 0.45) * spacing);
}

// A painterly ground: the base colour under many soft blotches of nearby tones. The blotches
// are smooth, so they are painted at a quarter of the size and scaled up, which is much faster.
void Mottle(cairo_t* cr, double w, double h, Rgb base, const Rgb* tones, int toneCount, int count, double r0,
            double r1, double alpha, Rng& rng) {
    constexpr double kShrink = 4;
    // The 2 spare pixels give the bilinear filter painted neighbours at the right and bottom
    // edges. For w 1000 the surface is 252 pixels wide, of which 250 are shown. RGB24 has no
    // alpha, so the result hides whatever was on the canvas: call Mottle before drawing details.
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w / kShrink) + 2,
                                                        static_cast<int>(h / kShrink) + 2);
    cairo_t* sc = cairo_create(small);
    SetColor(sc, base);
    cairo_paint(sc);
    // From here on the blotches use full-size world coordinates, so callers give r0 and r1 in
    // world units.
    cairo_scale(sc, 1 / kShrink, 1 / kShrink);
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(0, w), y = rng.Range(0, h), r = rng.Range(r0, r1);
        Glow(sc, x, y, r, tones[rng.Int(0, toneCount - 1)], alpha);
    }
    cairo_destroy(sc);
    cairo_save(cr);
    // Undoes the shrinking. The rectangle below is therefore given in small pixels, and the
    // restore brings back both the scale and the caller's source.
    cairo_scale(cr, kShrink, kShrink);
    cairo_set_source_surface(cr, small, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_rectangle(cr, 0, 0, w / kShrink, h / kShrink);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(small);
}

void Specks(cairo_t* cr, double w, double h, int count, Rgb c, double r0, double r1, double alpha, Rng& rng) {
    // The circles share one colour and a single fill, so overlapping specks don't grow more
    // opaque.
    SetColor(cr, c, alpha);
    for (int i = 0; i < count; ++i) {
        // Without a new sub-path, cairo_arc would draw a line from the previous circle to this
        // one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(r0, r1), 0, 2 * M_PI);
    }
    cairo_fill(cr);
}

// A winding band through the world, from (x0, y0) to (x1, y1).
void Path(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c, Rng& rng) {
    cairo_move_to(cr, x0, y0);
    const int legs = 4;
    double px = x0, py = y0;
    for (int i = 1; i <= legs; ++i) {
        const double t = double(i) / legs;
        // Inner joints wander, but the last leg gets no offset, so the band ends exactly at (x1,
        // y1). Going from x 0 to 800, the first joint lies at 200 plus or minus 160. Callers place
        // the ends 20 units outside the canvas, which keeps the round caps out of sight.
        const double nx = x0 + (x1 - x0) * t + (i < legs ? rng.Range(-160, 160) : 0);
        const double ny = y0 + (y1 - y0) * t + (i < legs ? rng.Range(-60, 60) : 0);
        cairo_curve_to(cr, px + rng.Range(-120, 120), py + (ny - py) * 0.4, nx + rng.Range(-120, 120),
                       py + (ny - py) * 0.7, nx, ny);
        px = nx, py = ny;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Darker(c, 0.3), 0.6);
    cairo_set_line_width(cr, width + 10);
    cairo_stroke_preserve(cr);
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// ---- Area 1: the frightened forest -------------------------------------------------------

void ScaredEyes(cairo_t* cr, double x, double y, double s) {
    // s is the half-width of one eye, and the other measures follow from it. The eyes sit 1.2 s to
    // either side of x, with the pupils a little below their centres, looking down.
    for (int side = -1; side <= 1; side += 2) {
        EllipsePath(cr, x + side * s * 1.2, y, s, s * 1.3);
        SetColor(cr, Hex(0xE8F0E0));
        cairo_fill_preserve(cr);
        Outline(cr, 1.4);
        cairo_arc(cr, x + side * s * 1.2, y + s * 0.35, s * 0.35, 0, 2 * M_PI);
        SetColor(cr, Hex(0x1E2A30));
        cairo_fill(cr);
    }
    // A wobbly worried mouth.
    cairo_move_to(cr, x - s, y + s * 2.4);
    // Four steps of half s lead from x - s to x + s. The odd steps are raised by 0.3 s, which
    // makes the zigzag.
    for (int k = 1; k <= 4; ++k) cairo_line_to(cr, x - s + k * s * 0.5, y + s * 2.4 + (k % 2 ? -s * 0.3 : 0));
    Outline(cr, 1.2);
}

void ForestTree(cairo_t* cr, double x, double y, double r, Rng& rng, bool scared) {
    // Shadow, then the crown of overlapping clumps.
    EllipsePath(cr, x + r * 0.25, y + r * 0.3, r * 1.05, r * 0.95);
    SetColor(cr, Hex(0x0E1E22), 0.45);
    cairo_fill(cr);
    const Rgb leaves = Mix(Hex(0x2E5E54), Hex(0x3E6E5E), rng.Unit());
    // Six clumps form a ring at 0.45 r and a seventh fills the middle. They are kept in arrays
    // because the outline and the shading pass must use the same random positions. The farthest
    // leaf edge is at 0.45 r + 0.6 r, or 1.05 r.
    double cx[7], cy[7], cr7[7];
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + rng.Range(-0.3, 0.3);
        cx[i] = x + r * 0.45 * std::cos(a), cy[i] = y + r * 0.45 * std::sin(a), cr7[i] = r * rng.Range(0.5, 0.6);
    }
    cx[6] = x, cy[6] = y, cr7[6] = r * 0.6;
    // Ink only around the whole crown: stroke every clump, then fill them all over the inner lines.
    for (int i = 0; i < 7; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx[i], cy[i], cr7[i], 0, 2 * M_PI);
    }
    // The fill that follows covers the inner half of this stroke, so about 2.2 units of ink remain
    // outside the crown. The arcs all turn the same way, so cairo's default winding rule fills
    // their union without holes.
    Outline(cr, 4.4, true, Hex(0x142426));
    FillShaded(cr, leaves, x, y, r);
    // Soft shading where clumps overlap the middle.
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, cx[i], cy[i], cr7[i] * 0.92, 0, 2 * M_PI);
        // The inner circle is shifted up and to the left, so the light seems to come from there.
        // The outer stop has alpha 0, which lets each highlight fade into the leaves without an
        // edge.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx[i] - cr7[i] * 0.3, cy[i] - cr7[i] * 0.3, 1, cx[i],
                                                         cy[i], cr7[i]);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.75, 0.62, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.2, 0.2, 0.0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so this only gives up ours.
        cairo_pattern_destroy(p);
    }
    // Highlights on the clumps.
    for (int i = 0; i < 4; ++i) {
        // The angles are -2.2, -1.7, -1.2 and -0.7. Since y grows downwards, they all lie on the
        // upper side of the crown.
        const double a = -2.2 + i * 0.5;
        cairo_arc(cr, x + r * 0.5 * std::cos(a), y + r * 0.5 * std::sin(a), r * 0.12, 0, 2 * M_PI);
        SetColor(cr, Hex(0x7AA890), 0.55);
        cairo_fill(cr);
    }
    if (scared) {
        ScaredEyes(cr, x, y - r * 0.1, r * 0.14);
        // Shivers.
        SetColor(cr, Hex(0xB8E0F0), 0.7);
        cairo_set_line_width(cr, 2);
        // Three short slanted strokes on each side start 6, 12 and 18 units outside the crown
        // radius, each 8 units lower than the one before.
        for (int side = -1; side <= 1; side += 2)
            for (int k = 0; k < 3; ++k) {
                cairo_move_to(cr, x + side * (r + 6 + k * 6), y - 10 + k * 8);
                cairo_line_to(cr, x + side * (r + 12 + k * 6), y - 14 + k * 8);
            }
        cairo_stroke(cr);
    }
}

void Mushroom(cairo_t* cr, double x, double y, double s, Rgb cap) {
    cairo_arc(cr, x, y, s, 0, 2 * M_PI);
    FillShaded(cr, cap, x, y, s, true);
    Outline(cr, 1.3);
    for (int k = 0; k < 3; ++k) {
        // 2.1 radians is close to a third of a turn, so the three spots are spread evenly around
        // the cap.
        cairo_arc(cr, x + s * 0.4 * std::cos(k * 2.1), y + s * 0.4 * std::sin(k * 2.1), s * 0.18, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF4F0E4));
        cairo_fill(cr);
    }
}

// ---- Area 2: the abandoned workshop ------------------------------------------------------

void Gear(cairo_t* cr, double x, double y, double r, double turn, Rgb metal) {
    // Small gears keep at least 6 teeth: r 10 gives 6, while r 30 gives 7.
    const int teeth = std::max(6, static_cast<int>(r / 4));
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = turn + M_PI * i / teeth, a1 = turn + M_PI * (i + 1) / teeth;
        // Arcs alternate between the full radius and 0.8 of it. cairo_arc joins each arc to the
        // end of the last one with a straight line, and these lines become the flanks of the
        // teeth.
        cairo_arc(cr, x, y, (i % 2 == 0) ? r : r * 0.8, a0, a1);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the teeth, so the winding numbers cancel and the fill
    // leaves it open. A plain cairo_arc here would fill the hole.
    cairo_arc_negative(cr, x, y, r * 0.3, 2 * M_PI, 0);
    FillShaded(cr, metal, x, y, r, true);
    Outline(cr, 1.6);
    cairo_arc(cr, x, y, r * 0.55, 0, 2 * M_PI);
    SetColor(cr, Darker(metal, 0.3), 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Everything is drawn around the origin and placed by the transform. The shadow is the sheet's
// rectangle moved by 4 units on both axes, and it turns with the sheet.
void Blueprint(cairo_t* cr, double x, double y, double angle, Rng& rng) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -70, -50, 140, 100);
    SetColor(cr, Hex(0x0E1418), 0.35);
    cairo_fill(cr);
    // Faded blueprints and yellowed sketch paper, both left behind.
    const bool blue = rng.Unit() < 0.5;
    cairo_rectangle(cr, -74, -54, 140, 100);
    SetColor(cr, blue ? Hex(0x5E82B0) : Hex(0xE8DCC0));
    cairo_fill_preserve(cr);
    Outline(cr, 1.6);
    SetColor(cr, blue ? Hex(0xD8E4F2) : Hex(0x8A6A50), 0.8);
    cairo_set_line_width(cr, 1.2);
    // A sketch of a flying machine: wings and a round body.
    cairo_arc(cr, -4, -4, 16, 0, 2 * M_PI);
    // The move_to starts a new sub-path, so no line runs from the round body to the wing.
    cairo_move_to(cr, -20, -6);
    cairo_curve_to(cr, -40, -30, -60, -26, -64, -10);
    cairo_curve_to(cr, -50, -14, -34, -8, -20, 0);
    cairo_move_to(cr, 12, -6);
    cairo_curve_to(cr, 32, -30, 52, -26, 56, -10);
    cairo_curve_to(cr, 42, -14, 26, -8, 12, 0);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -64, 24 + i * 6);
        // Lines of writing start at -64 and end at 56 at the latest, inside the sheet's right edge
        // at 66.
        cairo_line_to(cr, -64 + rng.Range(40, 120), 24 + i * 6);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

void WingFrame(cairo_t* cr, double x, double y, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 30, -40, 90, -50, 120, -20);
    cairo_move_to(cr, 0, 0);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 0, 0);
        // The ribs fan out from the origin to (30, -30), (50, -26), (70, -22), (90, -8) and (110,
        // -4). The extra 10 lowers the last two, away from the curved leading edge.
        cairo_line_to(cr, 30 + i * 20, -30 + i * 4 + (i > 2 ? 10 : 0));
    }
    // A dark 5.5-unit stroke under a 3-unit one leaves a border of 1.25 units along each side of
    // the frame.
    Outline(cr, 5.5, true);
    SetColor(cr, Hex(0xC8A070));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Some paper feathers still tied on.
    for (int i = 0; i < 3; ++i) {
        // For i from 0 to 2 this is the end point of rib i, so the feathers hang from the first
        // three ribs. Change both formulas together.
        cairo_move_to(cr, 30 + i * 20, -30 + i * 4);
        cairo_line_to(cr, 40 + i * 20, -10 + i * 3);
        cairo_line_to(cr, 20 + i * 20, -12 + i * 3);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xF0EAD8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
    cairo_restore(cr);
}

void Workbench(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
    RoundedRectPath(cr, x + 10, y + 12, w, h, 6);
    SetColor(cr, Hex(0x1A120E), 0.4);
    cairo_fill(cr);
    RoundedRectPath(cr, x, y, w, h, 6);
    FillVertical(cr, Hex(0xA8784E), Hex(0x845A3A), y, y + h, true);
    Outline(cr, 2.4);
    SetColor(cr, Hex(0x6A4A30), 0.6);
    cairo_set_line_width(cr, 1);
    // Board lines lie 14 units apart and stop before the lower edge: a bench 110 high gets 7 of
    // them, the last at y + 98.
    for (double yy = y + 14; yy < y + h; yy += 14) {
        cairo_move_to(cr, x + 4, yy);
        cairo_line_to(cr, x + w - 4, yy);
    }
    cairo_stroke(cr);
    // Tools left on it.
    for (int i = 0; i < 3; ++i) {
        // The margins hold the tool centres away from the edges. They need a bench wider than 60
        // and higher than 30, or the lower bound would pass the upper one.
        const double tx = x + rng.Range(20, w - 40), ty = y + rng.Range(15, h - 15);
        const double a = rng.Range(0, M_PI);
        cairo_save(cr);
        cairo_translate(cr, tx, ty);
        cairo_rotate(cr, a);
        if (i == 0) {  // hammer
            RoundedRectPath(cr, -2.5, -16, 5, 30, 2);
            SetColor(cr, Hex(0xD8B080));
            cairo_fill_preserve(cr);
            Outline(cr, 1.2);
            RoundedRectPath(cr, -9, -20, 18, 8, 2);
            SetColor(cr, Hex(0x9AA0B0));
            cairo_fill_preserve(cr);
            Outline(cr, 1.2);
        } else {  // a screwdriver or a pencil
            RoundedRectPath(cr, -2, -14, 4, 26, 2);
            SetColor(cr, i == 1 ? Hex(0xE8C860) : Hex(0xE07A6A));
            cairo_fill_preserve(cr);
            Outline(cr, 1.2);
        }
        cairo_restore(cr);
    }
}

// ---- Area 3: the withered land ---------------------------------------------------------

void Cracks(cairo_t* cr, double x, double y, double length, Rng& rng, int depth) {
    double a = rng.Range(0, 2 * M_PI);
    cairo_move_to(cr, x, y);
    // Fixed steps of 14 units, rounded up: length 90 gives 7 steps, 98 units in all. The heading
    // drifts by at most 0.6 radians per step, so the line bends without sharp corners.
    for (double d = 0; d < length; d += 14) {
        a += rng.Range(-0.6, 0.6);
        x += 14 * std::cos(a);
        y += 14 * std::sin(a);
        cairo_line_to(cr, x, y);
    }
    SetColor(cr, Hex(0x6A4A30), 0.7);
    // Widths are 3.2, 2.4 and 1.6 for depths 2, 1 and 0.
    cairo_set_line_width(cr, 1.6 + depth * 0.8);
    // Stroke before branching: the recursive calls set their own line width and build their own
    // path on the same context.
    cairo_stroke(cr);
    // Thinner cracks branch off along the way.
    if (depth > 0) {
        const int branches = rng.Int(0, 2);
        for (int i = 0; i < branches; ++i)
            Cracks(cr, x - rng.Range(0, length) * std::cos(a), y - rng.Range(0, length) * std::sin(a), length * 0.5,
                   rng, depth - 1);
    }
}

void DeadTuft(cairo_t* cr, double x, double y, Rng& rng) {
    SetColor(cr, Hex(0x8A7448));
    cairo_set_line_width(cr, 1.6);
    // Five blades share one root and a single stroke. Their tips end 10 to 18 units above it, up
    // to 16 to either side.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + rng.Range(-6, 6), y - 8, x + rng.Range(-14, 14), y - 12, x + rng.Range(-16, 16),
                       y - rng.Range(10, 18));
    }
    cairo_stroke(cr);
}

void Rock(cairo_t* cr, double x, double y, double r, Rgb c, Rng& rng) {
    // The shadow goes first, moved down and to the right. It draws its own random wobble, so its
    // outline differs a little from the rock's.
    WobblyEllipsePath(cr, x + r * 0.2, y + r * 0.25, r, r * 0.75, rng, r * 0.1);
    SetColor(cr, Hex(0x3A2A20), 0.3);
    cairo_fill(cr);
    WobblyEllipsePath(cr, x, y, r, r * 0.75, rng, r * 0.1);
    FillShaded(cr, c, x, y, r, true);
    Outline(cr, 1.6);
}

// The stump of the star tree with its dry branches spread over the land.
void StarTreeStump(cairo_t* cr, double cx, double cy, Rng& rng) {
    for (int i = 0; i < 9; ++i) {
        // Nine branches 40 degrees apart, each turned by up to 0.2 radians so that the ring
        // doesn't look regular.
        const double a = i * 2 * M_PI / 9 + rng.Range(-0.2, 0.2), len = rng.Range(260, 420);
        double x = cx, y = cy, dir = a;
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 6; ++k) {
            // The heading adds up its changes over six equal pieces, which bends the branch
            // gradually. After the loop x and y hold the tip, where the husk is drawn.
            dir += rng.Range(-0.3, 0.3);
            x += len / 6 * std::cos(dir);
            y += len / 6 * std::sin(dir);
            cairo_line_to(cr, x, y);
        }
        // The dark stroke is 6 units wider than the wood on top of it, leaving 3 units of outline
        // on each side.
        Outline(cr, 22, true, Hex(0x3A2A22));
        SetColor(cr, Hex(0x8A7060));
        cairo_set_line_width(cr, 16);
        cairo_stroke(cr);
        // A faded star husk at the end of each branch.
        StarPath(cr, x, y, 26, 11, 5, rng.Range(0, 1));
        SetColor(cr, Hex(0xC8B89A));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
    }
    // Drawn after the branches so that the disc hides the place where they all meet.
    cairo_arc(cr, cx, cy, 95, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xA08468), cx, cy, 95, true);
    Outline(cr, 3);
    SetColor(cr, Hex(0x6A5040), 0.8);
    cairo_set_line_width(cr, 2);
    // Growth rings at radii 15, 28, 41, 54, 67 and 80. Their centre is moved by (4, 2), yet the
    // largest still fits inside the disc of 95.
    for (int r = 15; r < 90; r += 13) {
        cairo_arc(cr, cx + 4, cy + 2, r, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    // Depth 0 gives a single crack without branches.
    Cracks(cr, cx, cy, 90, rng, 0);
    StarPath(cr, cx + 4, cy + 2, 14, 6);
    SetColor(cr, Hex(0xE8D8A0), 0.6);
    cairo_fill(cr);
}

// ---- Area 4: the frozen night ----------------------------------------------------------

void SnowPine(cairo_t* cr, double x, double y, double r, Rng& rng) {
    EllipsePath(cr, x + r * 0.35, y + r * 0.4, r, r * 0.8);
    SetColor(cr, Hex(0x0E1430), 0.5);
    cairo_fill(cr);
    // Layers of radius r, 0.7 r and 0.4 r are stacked from large to small, since a larger one
    // drawn later would cover the others. Each has its own turn, so the points don't line up, and
    // a greater share of the second green.
    for (int layer = 0; layer < 3; ++layer) {
        const double rr = r * (1 - layer * 0.3);
        StarPath(cr, x, y, rr, rr * 0.55, 8, layer * 0.2 + rng.Range(0, 0.3));
        FillShaded(cr, Mix(Hex(0x1E4A4E), Hex(0x2E6A66), layer * 0.4), x, y, rr, true);
        Outline(cr, 1.8, false, Hex(0x0E1A2A));
    }
    // Snow on the tips.
    for (int k = 0; k < 8; ++k) {
        // Eight caps, 45 degrees apart, sit at 0.8 r, a little inside the reach of the widest
        // layer.
        const double a = -M_PI / 2 + k * M_PI / 4 + 0.1;
        cairo_arc(cr, x + r * 0.8 * std::cos(a), y + r * 0.8 * std::sin(a), r * 0.12, 0, 2 * M_PI);
        SetColor(cr, Hex(0xE8F0FA));
        cairo_fill(cr);
    }
    cairo_arc(cr, x, y, r * 0.18, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF0F4FC));
    cairo_fill(cr);
}

void FrozenPond(cairo_t* cr, double x, double y, double r, Rng& rng) {
    // A snow bank first, then the smaller ice on top. What still shows around the ice is the snowy
    // rim.
    WobblyEllipsePath(cr, x, y, r * 1.15, r * 0.85, rng, r * 0.08);
    SetColor(cr, Hex(0xD8E4F4));
    cairo_fill(cr);
    WobblyEllipsePath(cr, x, y, r, r * 0.72, rng, r * 0.06);
    FillShaded(cr, Hex(0x2A3C78), x, y, r, true);
    Outline(cr, 2);
    // Reflected stars and cracks in the ice.
    for (int i = 0; i < 12; ++i) {
        // The star box stays inside the ice ellipse: its corner at 0.7 r and 0.45 r gives 0.49 +
        // 0.39, less than 1, against half-axes of r and 0.72 r.
        cairo_arc(cr, x + rng.Range(-r * 0.7, r * 0.7), y + rng.Range(-r * 0.45, r * 0.45), rng.Range(0.8, 2), 0,
                  2 * M_PI);
        SetColor(cr, Hex(0xE8ECFF), 0.8);
        cairo_fill(cr);
    }
    SetColor(cr, Hex(0xA8C0EC), 0.7);
    cairo_set_line_width(cr, 1.2);
    // Three cracks of five random steps are gathered into one path. Each move_to keeps a crack
    // apart from the one before, and a single stroke draws them all.
    for (int i = 0; i < 3; ++i) {
        double cx = x + rng.Range(-r * 0.4, r * 0.4), cy = y + rng.Range(-r * 0.3, r * 0.3);
        cairo_move_to(cr, cx, cy);
        for (int k = 0; k < 5; ++k) {
            cx += rng.Range(-18, 18);
            cy += rng.Range(-12, 12);
            cairo_line_to(cr, cx, cy);
        }
    }
    cairo_stroke(cr);
}

void Crystal(cairo_t* cr, double x, double y, double s) {
    SetColor(cr, Hex(0xD0F0FF), 0.85);
    cairo_set_line_width(cr, 1.3);
    // Three lines through the centre, 60 degrees apart, give the six arms of a snowflake.
    for (int k = 0; k < 3; ++k) {
        const double a = k * M_PI / 3;
        cairo_move_to(cr, x + s * std::cos(a), y + s * std::sin(a));
        cairo_line_to(cr, x - s * std::cos(a), y - s * std::sin(a));
    }
    cairo_stroke(cr);
}

void Aurora(cairo_t* cr, double w, double h, Rng& rng) {
    const Rgb colors[] = {Hex(0x7AF0C0), Hex(0xB890F0), Hex(0x80C8F8)};
    for (int band = 0; band < 5; ++band) {
        // f is in radians per unit, so one wave is about 1260 to 3140 units long. That is why
        // points 20 units apart still look like a smooth curve.
        const double y0 = rng.Range(0, h), amp = rng.Range(40, 120), f = rng.Range(0.002, 0.005);
        cairo_move_to(cr, 0, y0);
        for (double x = 0; x <= w; x += 20) cairo_line_to(cr, x, y0 + amp * std::sin(x * f + band));
        // Five bands share three colours, so bands 3 and 4 repeat the first two. The low alpha
        // lets the landscape show through even where bands cross.
        SetColor(cr, colors[band % 3], 0.12);
        cairo_set_line_width(cr, rng.Range(60, 120));
        cairo_stroke(cr);
    }
}

// ---- Area 5: the hollow world ----------------------------------------------------------

// A small floating island: rocky underside, pale grass on top, and on it only the dashed
// outlines of the houses that once stood there.
void HollowIsland(cairo_t* cr, double x, double y, double r, Rng& rng) {
    Glow(cr, x, y + r * 0.5, r * 1.1, Hex(0x1A1434), 0.35);
    // Rock hanging below like an upturned cone.
    cairo_move_to(cr, x - r, y);
    // Runs from the left rim down to a tip about 1.1 r below and back up to the right rim. The tip
    // moves sideways by up to 8 units.
    cairo_curve_to(cr, x - r * 0.7, y + r * 0.5, x - r * 0.25, y + r * 0.9, x + rng.Range(-8, 8), y + r * 1.1);
    cairo_curve_to(cr, x + r * 0.3, y + r * 0.85, x + r * 0.75, y + r * 0.45, x + r, y);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x8A6A58), Hex(0x4A3648), y, y + r * 1.1, true);
    Outline(cr, 2.6, false, Hex(0x2A1E36));
    // The grass comes after the rock because it has to cover the rock's straight top edge.
    WobblyEllipsePath(cr, x, y, r, r * 0.32, rng, r * 0.05);
    FillShaded(cr, Hex(0xA8C8A0), x - r * 0.2, y - r * 0.1, r, true);
    Outline(cr, 2.6, false, Hex(0x2A1E36));
    // Only the outlines of what once stood there are left.
    const double dash[] = {7, 5};
    cairo_set_dash(cr, dash, 2, 0);
    SetColor(cr, Hex(0xFFF6E8), 0.85);
    cairo_set_line_width(cr, 2);
    const int houses = rng.Int(1, 3);
    for (int i = 0; i < houses; ++i) {
        // Centres the row on the island: three houses sit at -0.5 r, 0 and 0.5 r, two at -0.25 r
        // and 0.25 r. The 2.0 matters, as integer division would turn the offset for two houses
        // into 0.
        const double hx = x + (i - (houses - 1) / 2.0) * r * 0.5, hw = r * 0.3, hh = r * 0.28;
        const double base = y - r * 0.05;
        cairo_rectangle(cr, hx - hw / 2, base - hh, hw, hh);
        // The roof is an open line that sticks out 4 units past each wall.
        cairo_move_to(cr, hx - hw / 2 - 4, base - hh);
        cairo_line_to(cr, hx, base - hh - hw * 0.5);
        cairo_line_to(cr, hx + hw / 2 + 4, base - hh);
    }
    cairo_stroke(cr);
    // The dash is part of the context's state, and there is no save around it. Without this reset,
    // later strokes on the canvas would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A gilt frame whose picture has faded to bare canvas, a ghost of its sketch still showing.
void EmptyFrame(cairo_t* cr, double x, double y, double w, double h, double angle, Rng& rng) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    FillVertical(cr, Hex(0xF6EEDC), Hex(0xE2D4BC), -h / 2, h / 2, true);
    Outline(cr, 11, true, Hex(0x3A2A30));
    SetColor(cr, Hex(0xD8B060));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_move_to(cr, -w * 0.35, h * 0.25);
    cairo_curve_to(cr, -w * 0.1, -h * 0.2 + rng.Range(-6, 6), w * 0.1, h * 0.1, w * 0.35, -h * 0.15);
    cairo_arc(cr, rng.Range(-w * 0.2, w * 0.2), -h * 0.22, w * 0.08, 0, 2 * M_PI);
    SetColor(cr, Hex(0xB0A0B8), 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Signs -1 and 1 on both axes pick the four corners, each of which gets a round stud over the
    // joint.
    for (int cx = -1; cx <= 1; cx += 2)
        for (int cy = -1; cy <= 1; cy += 2) {
            cairo_arc(cr, cx * w / 2, cy * h / 2, 6, 0, 2 * M_PI);
            SetColor(cr, Hex(0xFFE8A8));
            cairo_fill_preserve(cr);
            Outline(cr, 1.4);
        }
    cairo_restore(cr);
}

void VoidHole(cairo_t* cr, double x, double y, double r) {
    Glow(cr, x, y, r * 1.8, Hex(0xA898D8), 0.25);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    // The middle is the darkest part and the rim is paler, which makes the disc look deep instead
    // of raised.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.06, 0.05, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.2, 0.34);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 2, false, Hex(0xC8C0E8));
}

// ---- Area 6: the lair ------------------------------------------------------------------

void ThornVine(cairo_t* cr, double w, double h, Rng& rng) {
    // A vine starts 20 units beyond the top or bottom edge and leaves beyond the opposite one; the
    // sign of y0 tells which. With h 1000, a start at -20 ends at 1020. The curve's control points
    // may lie anywhere on the canvas.
    const double x0 = rng.Range(0, w), y0 = rng.Unit() < 0.5 ? -20 : h + 20;
    const double x1 = rng.Range(0, w), y1 = y0 < 0 ? h + 20 : -20;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, rng.Range(0, w), rng.Range(0, h), rng.Range(0, w), rng.Range(0, h), x1, y1);
    // Copied before the strokes, as the last of them consumes the path. The flat copy replaces the
    // curve with short line segments, whose points the thorns need.
    cairo_path_t* path = cairo_copy_path_flat(cr);
    Outline(cr, 16, true, Hex(0x1A0818));
    SetColor(cr, Hex(0x4A2A4A));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Thorns along the flattened path.
    double lastX = 0, lastY = 0;
    int n = 0;
    // Each path element is a header followed by its points, and header.length counts both. So the
    // loop must step by that length, and d[1] is the element's first point.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        if (d->header.type != CAIRO_PATH_LINE_TO && d->header.type != CAIRO_PATH_MOVE_TO) continue;
        const double x = d[1].point.x, y = d[1].point.y;
        // n already counts the current point when the remainder is taken, so thorns grow at points
        // 3, 6, 9 and so on. At these n is odd and even by turns, which puts the thorns on
        // alternating sides.
        if (n++ > 0 && (n % 3) == 0) {
            const double dx = x - lastX, dy = y - lastY, len = std::hypot(dx, dy);
            // Two points in the same place have no direction, and dividing by their distance would
            // spoil the coordinates.
            if (len > 0.01) {
                // (nx, ny) is the unit normal of the segment. For a step of (10, 0) at n = 3 the
                // base reaches 5 units either way along x, and the tip lies at y + 16.
                const double nx = -dy / len, ny = dx / len, side = (n % 2) ? 1 : -1;
                cairo_move_to(cr, x - dx / len * 5, y - dy / len * 5);
                cairo_line_to(cr, x + nx * side * 16, y + ny * side * 16);
                cairo_line_to(cr, x + dx / len * 5, y + dy / len * 5);
                cairo_close_path(cr);
                SetColor(cr, Hex(0x6A3A5A));
                cairo_fill_preserve(cr);
                Outline(cr, 1.4, false, Hex(0x1A0818));
            }
        }
        lastX = x, lastY = y;
    }
    // cairo_copy_path_flat hands the copy to the caller, who has to free it.
    cairo_path_destroy(path);
}

void EyePool(cairo_t* cr, double x, double y, double r, bool eye, Rng& rng) {
    Glow(cr, x, y, r * 2.2, Hex(0xC060E0), 0.35);
    WobblyEllipsePath(cr, x, y, r * 1.2, r * 0.75, rng, r * 0.08);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r * 1.2);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.45, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.3, 0.12, 0.45);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 2, false, Hex(0x1A0818));
    if (eye) {
        // The pupil is a tall slit, 0.55 r in half-height against the pool's 0.75 r, so it stays
        // inside. The small light dot is drawn over it and slightly off centre.
        EllipsePath(cr, x, y, r * 0.22, r * 0.55);
        SetColor(cr, Hex(0x1E0A20));
        cairo_fill(cr);
        cairo_arc(cr, x + r * 0.08, y - r * 0.25, r * 0.08, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF4E0FF));
        cairo_fill(cr);
    }
}

void CagedStar(cairo_t* cr, double x, double y, double r) {
    Glow(cr, x, y, r * 1.6, Hex(0xE8D8A0), 0.3);
    // Star, translucent bubble and bars go on in this order, so that the star seems to be inside
    // and the bars in front.
    StarPath(cr, x, y, r * 0.6, r * 0.26);
    SetColor(cr, Hex(0xB8A878));
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0xA890C8), 0.25);
    cairo_fill_preserve(cr);
    Outline(cr, 1.6, false, Hex(0x8A6A9A));
    SetColor(cr, Hex(0x6A4A6A));
    cairo_set_line_width(cr, 1.6);
    for (int k = -1; k <= 1; ++k) {
        // At half the radius a circle is 0.866 r high, so the outer bars end almost on the bubble.
        // The middle bar uses the same height and stops a little short of it.
        cairo_move_to(cr, x + k * r * 0.5, y - r * 0.86);
        cairo_line_to(cr, x + k * r * 0.5, y + r * 0.86);
    }
    cairo_stroke(cr);
}

void RuneCircle(cairo_t* cr, double cx, double cy, double r, Rng& rng) {
    Glow(cr, cx, cy, r * 1.3, Hex(0xD070F0), 0.3);
    for (double rr : {r, r * 0.8, r * 0.45}) {
        cairo_arc(cr, cx, cy, rr, 0, 2 * M_PI);
        SetColor(cr, Hex(0xE8A0FF), 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The star's points reach 0.8 r, the radius of the middle ring.
    StarPath(cr, cx, cy, r * 0.8, r * 0.32, 7);
    SetColor(cr, Hex(0xE8A0FF), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Runes around the ring.
    for (int i = 0; i < 24; ++i) {
        // Runes stand every 15 degrees at 0.9 r, halfway between the two outer rings. For r 260
        // that is 234 between 208 and 260, which leaves room for the jitter of up to 7 units.
        const double a = i * 2 * M_PI / 24, rx = cx + r * 0.9 * std::cos(a), ry = cy + r * 0.9 * std::sin(a);
        cairo_move_to(cr, rx + rng.Range(-6, 6), ry + rng.Range(-6, 6));
        for (int k = 0; k < 3; ++k) cairo_line_to(cr, rx + rng.Range(-7, 7), ry + rng.Range(-7, 7));
    }
    SetColor(cr, Hex(0xF4D0FF), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

void DrawFrightenedForest(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double W = canvas.width(), H = canvas.height();
    // A seed of its own makes this picture independent of the other areas and of the order in
    // which they are drawn.
    Rng rng(21);
    const Rgb tones[] = {Hex(0x3A6458), Hex(0x24403E), Hex(0x2E5A5C), Hex(0x45604A)};
    Mottle(cr, W, H, Hex(0x2C4C48), tones, 4, 260, 40, 110, 0.35, rng);
    // Both paths lie on the bare ground, before leaves, mushrooms and trees, which may overlap
    // them.
    Path(cr, W / 2, H + 20, W / 2, -20, 64, Hex(0x6E6A5A), rng);
    Path(cr, -20, H * 0.4, W + 20, H * 0.55, 44, Hex(0x66644E), rng);
    Specks(cr, W, H, 700, Hex(0x8A9A78), 1, 3, 0.6, rng);
    // Fallen leaves.
    Scatter(W, H, 40, rng, [&](double x, double y) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(0, M_PI));
        EllipsePath(cr, 0, 0, 5, 2.4);
        SetColor(cr, Mix(Hex(0xA8784A), Hex(0x8A8A4A), rng.Unit()), 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    });
    Scatter(W, H, 110, rng, [&](double x, double y) {
        if (rng.Unit() < 0.5) Mushroom(cr, x, y, rng.Range(5, 9), rng.Unit() < 0.5 ? Hex(0xD89090) : Hex(0xC8B8E0));
    });
    Scatter(W, H, 150, rng, [&](double x, double y) {
        if (std::fabs(x - W / 2) < 70 && y > H * 0.8) return;  // keep the exit clear
        // The last argument gives about a third of the trees a face. Trees come after the smaller
        // details, so their crowns cover the mushrooms and leaves below.
        ForestTree(cr, x, y, rng.Range(46, 70), rng, rng.Unit() < 0.35);
    });
    // Cold mist drifting through.
    for (int i = 0; i < 14; ++i) Glow(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(120, 220), Hex(0xA8D0E0), 0.12);
    Specks(cr, W, H, 300, Hex(0xD8F0FA), 0.6, 1.4, 0.8, rng);
}

void DrawAbandonedWorkshop(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double W = canvas.width(), H = canvas.height();
    Rng rng(31);
    // Floor planks.
    const double plank = 64;
    for (double x = 0; x < W; x += plank) {
        // Each column starts up to 200 units above the canvas, so the joints of neighbouring
        // columns don't line up. Planks are then added until the column passes the lower edge.
        double y = -rng.Range(0, 200);
        while (y < H) {
            const double len = rng.Range(180, 360);
            cairo_rectangle(cr, x, y, plank, len);
            FillVertical(cr, Mix(Hex(0x9A6E48), Hex(0xB08458), rng.Unit()), Mix(Hex(0x8A5E3C), Hex(0x9A6E48), rng.Unit()),
                         y, y + len, true);
            Outline(cr, 2, false, Hex(0x4A301E));
            SetColor(cr, Hex(0x6A4628), 0.55);
            cairo_set_line_width(cr, 1);
            for (int g = 0; g < 3; ++g) {
                // Three grain lines at 12, 30 and 48, each moved by up to 4, stay within the
                // 64-unit plank.
                const double gx = x + 12 + g * 18 + rng.Range(-4, 4);
                cairo_move_to(cr, gx, y + 4);
                cairo_curve_to(cr, gx + rng.Range(-6, 6), y + len * 0.3, gx + rng.Range(-6, 6), y + len * 0.7, gx,
                               y + len - 4);
            }
            cairo_stroke(cr);
            for (double ny : {y + 10, y + len - 10}) {
                // Both nail circles share one path. They start and end at angle 0, so the line
                // joining them and the one closing the path coincide and fill nothing.
                cairo_arc(cr, x + 10, ny, 2.2, 0, 2 * M_PI);
                cairo_arc(cr, x + plank - 10, ny, 2.2, 0, 2 * M_PI);
                SetColor(cr, Hex(0x5A4A40));
                cairo_fill(cr);
            }
            y += len;
        }
    }
    // An old round rug in the middle.
    cairo_arc(cr, W / 2, H / 2, 190, 0, 2 * M_PI);
    SetColor(cr, Hex(0x8A4A5A));
    cairo_fill_preserve(cr);
    Outline(cr, 3);
    for (int r = 170; r > 20; r -= 30) {
        cairo_arc(cr, W / 2, H / 2, r, 0, 2 * M_PI);
        SetColor(cr, r % 60 ? Hex(0xC8A060) : Hex(0x6A8AA8), 0.8);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // Paint spills.
    const Rgb paints[] = {Hex(0x5A9AD8), Hex(0xE8C050), Hex(0xD86A6A), Hex(0x7AC08A)};
    for (int i = 0; i < 10; ++i) {
        const double x = rng.Range(0, W), y = rng.Range(0, H);
        WobblyEllipsePath(cr, x, y, rng.Range(16, 34), rng.Range(12, 24), rng, 5);
        SetColor(cr, paints[i % 4], 0.85);
        cairo_fill(cr);
    }
    // Benches have fixed positions and don't scale with the canvas. Together with their shadows
    // they need at least 950 by 932 units.
    Workbench(cr, 60, 80, 260, 110, rng);
    Workbench(cr, 700, 760, 240, 100, rng);
    Workbench(cr, 80, 700, 120, 220, rng);
    Scatter(W, H, 300, rng, [&](double x, double y) {
        if (rng.Unit() < 0.7) Blueprint(cr, x, y, rng.Range(-0.6, 0.6), rng);
    });
    Scatter(W, H, 300, rng, [&](double x, double y) {
        if (rng.Unit() < 0.6) WingFrame(cr, x, y, rng.Range(0, 2 * M_PI));
    });
    Scatter(W, H, 130, rng, [&](double x, double y) {
        if (rng.Unit() < 0.5) return;
        const Rgb metal = rng.Unit() < 0.5 ? Hex(0xD8B060) : Hex(0xB8BCC8);
        Gear(cr, x, y, rng.Range(10, 30), rng.Range(0, 1), metal);
    });
    // Screws and springs.
    Scatter(W, H, 70, rng, [&](double x, double y) {
        if (rng.Unit() < 0.5) return;
        if (rng.Unit() < 0.6) {
            cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
            SetColor(cr, Hex(0xC8C8D8));
            cairo_fill_preserve(cr);
            Outline(cr, 1);
        } else {
            cairo_move_to(cr, x, y);
            for (int k = 0; k < 16; ++k) cairo_line_to(cr, x + k * 1.6, y + std::sin(k * 1.4) * 4);
            Outline(cr, 1.4, false, Hex(0xC8C8D8));
        }
    });
    // Dim, dusty light: long shafts from high windows across the floor, darkness between.
    cairo_set_source_rgba(cr, 0.12, 0.08, 0.1, 0.3);
    // Darkens everything drawn so far, so it must come before the shafts and glows, which would
    // otherwise be dimmed as well.
    cairo_paint(cr);
    for (int i = 0; i < 4; ++i) {
        // Shafts begin at 80, 340, 600 and 860. Each slants to the right and widens from 120 units
        // at the top to 160 at the bottom.
        const double x0 = 80 + i * 260;
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + 120, 0);
        cairo_line_to(cr, x0 + 420, H);
        cairo_line_to(cr, x0 + 260, H);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xFFE8B8), 0.1);
        cairo_fill(cr);
    }
    for (int i = 0; i < 20; ++i) Glow(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(80, 160), Hex(0xE8D8C0), 0.08);
    // Cobwebs in the corners.
    for (int c = 0; c < 4; ++c) {
        // The low bit of c picks right or left, the next one bottom or top.
        const double cx = (c % 2) ? W : 0, cy = (c / 2) ? H : 0;
        SetColor(cr, Hex(0xE8E4F0), 0.5);
        cairo_set_line_width(cr, 1);
        for (int k = 0; k < 6; ++k) {
            // Six threads cover the quarter turn that faces into the canvas, 18 degrees apart. In
            // the top left corner they run from 0 to 90 degrees, in the top right from 180 back to
            // 90, as y grows downwards.
            const double a = (c % 2 ? M_PI : 0) + (c / 2 ? -1 : 1) * k * M_PI / 10 * (c % 2 ? -1 : 1);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + 120 * std::cos(a), cy + 120 * std::sin(a));
        }
        for (int r = 30; r <= 110; r += 26) {
            cairo_new_sub_path(cr);
            // Whole circles are enough, because the parts outside the canvas are cut off.
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        }
        cairo_stroke(cr);
    }
}

void DrawWitheredLand(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double W = canvas.width(), H = canvas.height();
    Rng rng(41);
    const Rgb tones[] = {Hex(0xB8956A), Hex(0xD8BC8C), Hex(0xC0A070), Hex(0xA88A66)};
    Mottle(cr, W, H, Hex(0xC8A878), tones, 4, 420, 50, 140, 0.4, rng);
    // A dry riverbed winding across.
    Path(cr, -20, H * 0.25, W + 20, H * 0.7, 90, Hex(0xD8C8A8), rng);
    // Cracks belong to the ground, so they precede the tufts, rocks and the stump.
    for (int i = 0; i < 60; ++i) Cracks(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(80, 220), rng, 2);
    Scatter(W, H, 70, rng, [&](double x, double y) {
        if (rng.Unit() < 0.6) DeadTuft(cr, x, y, rng);
    });
    Scatter(W, H, 120, rng, [&](double x, double y) {
        if (rng.Unit() < 0.55) Rock(cr, x, y, rng.Range(8, 24), Mix(Hex(0xA09080), Hex(0x8A7A6A), rng.Unit()), rng);
    });
    // Drawn over the tufts and rocks, so nothing from those passes lies on the stump or its
    // branches.
    StarTreeStump(cr, W / 2, H / 2, rng);
    // Fallen star fragments, grey and dim.
    Scatter(W, H, 160, rng, [&](double x, double y) {
        StarPath(cr, x, y, rng.Range(6, 12), rng.Range(2.5, 4.5), 5, rng.Range(0, 1.2));
        SetColor(cr, Hex(0xD8D0B8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.3);
    });
    // Dust swirls.
    SetColor(cr, Hex(0xF0E0C0), 0.35);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 26; ++i) {
        const double x = rng.Range(0, W), y = rng.Range(0, H), r = rng.Range(20, 50);
        cairo_new_sub_path(cr);
        // The start is at most 3 and the end at least 3.5, so the arc never wraps around. It
        // sweeps 0.5 to 6 radians and stays short of a full circle.
        cairo_arc(cr, x, y, r, rng.Range(0, 3), rng.Range(3.5, 6));
    }
    cairo_stroke(cr);
}

void DrawFrozenNight(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double W = canvas.width(), H = canvas.height();
    Rng rng(51);
    const Rgb tones[] = {Hex(0x34487A), Hex(0x22305A), Hex(0x4A5E94), Hex(0x2A3C70)};
    Mottle(cr, W, H, Hex(0x2A3A6A), tones, 4, 480, 60, 160, 0.4, rng);
    // Snow drifts.
    for (int i = 0; i < 70; ++i) {
        const double x = rng.Range(0, W), y = rng.Range(0, H);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(-0.4, 0.4));
        // Scaling after the rotation stretches the round glow along its own turned axis, giving a
        // long, slightly tilted drift.
        cairo_scale(cr, rng.Range(2, 4), 1);
        Glow(cr, 0, 0, rng.Range(30, 60), Hex(0x8AA0D0), 0.35);
        cairo_restore(cr);
    }
    Scatter(W, H, 360, rng, [&](double x, double y) {
        if (rng.Unit() < 0.6) FrozenPond(cr, x, y, rng.Range(60, 110), rng);
    });
    Scatter(W, H, 170, rng, [&](double x, double y) {
        // Keeps a strip 160 units wide free of pines at the bottom middle. Ponds and crystals may
        // still appear there.
        if (std::fabs(x - W / 2) < 80 && y > H * 0.82) return;
        if (rng.Unit() < 0.6) SnowPine(cr, x, y, rng.Range(40, 66), rng);
    });
    Scatter(W, H, 45, rng, [&](double x, double y) { Crystal(cr, x, y, rng.Range(2, 5)); });
    Specks(cr, W, H, 1400, Hex(0xE0E8FA), 0.6, 1.8, 0.8, rng);
    // Comes last so that its faint colours tint the snow, ponds and trees alike.
    Aurora(cr, W, H, rng);
}

void DrawHollowWorld(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double W = canvas.width(), H = canvas.height();
    Rng rng(61);
    // A dusky storybook sky: deep blue, violet and a warm rose haze, with drifting clouds.
    cairo_rectangle(cr, 0, 0, W, H);
    FillVertical(cr, Hex(0x2E2E6A), Hex(0x6A4A86), 0, H);
    const Rgb tones[] = {Hex(0x8A5A9A), Hex(0x3A3E7E), Hex(0xB8789A), Hex(0x4A6A9A)};
    Mottle(cr, W, H, Hex(0x4A3E7A), tones, 4, 420, 80, 220, 0.22, rng);
    Scatter(W, H, 260, rng, [&](double x, double y) {
        for (int i = 0; i < 4; ++i) {
            // Four puffs, 34 units apart with every second one 8 lower, form one cloud. They are
            // filled together, so their overlaps don't show as brighter patches.
            EllipsePath(cr, x + i * 34 - 50, y + (i % 2) * 8, rng.Range(36, 56), rng.Range(16, 24));
        }
        SetColor(cr, Hex(0xF0D8E8), 0.12);
        cairo_fill(cr);
    });
    Specks(cr, W, H, 900, Hex(0xFFF4D8), 0.6, 2.0, 0.7, rng);
    Scatter(W, H, 200, rng, [&](double x, double y) { Twinkle(cr, x, y, rng.Range(4, 8), Hex(0xFFF6D8), 0.8); });
    // The faint rings of a world that has lost its middle.
    for (int r = 120; r < W; r += 160) {
        cairo_arc(cr, W / 2, H / 2, r, 0, 2 * M_PI);
        SetColor(cr, Hex(0xE8D8F8), 0.08);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    Scatter(W, H, 300, rng, [&](double x, double y) {
        if (rng.Unit() < 0.45) VoidHole(cr, x, y, rng.Range(26, 60));
    });
    Scatter(W, H, 260, rng, [&](double x, double y) { HollowIsland(cr, x, y, rng.Range(70, 120), rng); });
    Scatter(W, H, 420, rng, [&](double x, double y) {
        EmptyFrame(cr, x, y, rng.Range(60, 110), rng.Range(70, 120), rng.Range(-0.5, 0.5), rng);
    });
    // Stopped clock hands and loose gears drifting.
    Scatter(W, H, 150, rng, [&](double x, double y) {
        if (rng.Unit() < 0.5) {
            Gear(cr, x, y, rng.Range(10, 22), rng.Range(0, 1), Hex(0xA8A0C0));
        } else {
            // A pointed hand, 36 units long, turns around its blunt end at the origin. The save
            // and restore keep that turn from affecting the next cell.
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rng.Range(0, 2 * M_PI));
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 30, -3);
            cairo_line_to(cr, 36, 0);
            cairo_line_to(cr, 30, 3);
            cairo_close_path(cr);
            SetColor(cr, Hex(0xD0C8E8));
            cairo_fill_preserve(cr);
            Outline(cr, 1.2);
            cairo_restore(cr);
        }
    });
    for (int i = 0; i < 16; ++i) Glow(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(150, 260), Hex(0xD8D0F0), 0.08);
    Specks(cr, W, H, 900, Hex(0xE0D8F8), 0.6, 1.6, 0.6, rng);
}

void DrawCreatureLair(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double W = canvas.width(), H = canvas.height();
    Rng rng(71);
    const Rgb tones[] = {Hex(0x4A2046), Hex(0x2A1030), Hex(0x5A2A5A), Hex(0x3A1A44)};
    Mottle(cr, W, H, Hex(0x3A1A3C), tones, 4, 700, 60, 180, 0.4, rng);
    // Cracked stone slabs.
    Scatter(W, H, 130, rng, [&](double x, double y) {
        if (rng.Unit() < 0.5) return;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.Range(-0.3, 0.3));
        const double w = rng.Range(60, 110), h = rng.Range(50, 90);
        RoundedRectPath(cr, -w / 2, -h / 2, w, h, 8);
        FillShaded(cr, Mix(Hex(0x5A3A5E), Hex(0x4A3050), rng.Unit()), 0, 0, w * 0.7, true);
        Outline(cr, 2, false, Hex(0x1E0A20));
        // The crack runs from near the left edge through a point close to the centre to near the
        // right edge. Its ends stay within the middle two thirds of the slab's height, clear of
        // the rounded corners.
        cairo_move_to(cr, -w / 2 + 10, rng.Range(-h / 3, h / 3));
        cairo_line_to(cr, rng.Range(-10, 10), rng.Range(-10, 10));
        cairo_line_to(cr, w / 2 - 8, rng.Range(-h / 3, h / 3));
        Outline(cr, 1.2, false, Hex(0x2A1028));
        cairo_restore(cr);
    });
    // Vines cross the whole canvas above the slabs but below the pools, cages and rune circle.
    for (int i = 0; i < 12; ++i) ThornVine(cr, W, H, rng);
    Scatter(W, H, 280, rng, [&](double x, double y) {
        if (rng.Unit() < 0.6) EyePool(cr, x, y, rng.Range(24, 50), rng.Unit() < 0.5, rng);
    });
    Scatter(W, H, 230, rng, [&](double x, double y) {
        if (rng.Unit() < 0.5) CagedStar(cr, x, y, rng.Range(14, 22));
    });
    // The radius is fixed, so the circle doesn't grow with the canvas. Only embers and haze are
    // laid over it.
    RuneCircle(cr, W / 2, H / 2, 260, rng);
    // Embers and a red haze.
    Specks(cr, W, H, 1600, Hex(0xF08A6A), 0.6, 1.8, 0.7, rng);
    for (int i = 0; i < 24; ++i) Glow(cr, rng.Range(0, W), rng.Range(0, H), rng.Range(160, 300), Hex(0xA02848), 0.1);
}

}  // namespace assetgen
