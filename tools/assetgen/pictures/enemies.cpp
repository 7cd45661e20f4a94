/*
 * Draws a 1024 x 256 sheet of 64 x 64 sprites: ten creatures with three frames each, two shots, a
 * final creature and a swirl. DrawEnemySheet moves the origin to a cell, clips to it and calls one
 * drawing function, so those functions work in local coordinates from 0 to 64 with y growing
 * downwards. The creature functions use the frame number f as an index into three-element tables,
 * so it must be 0, 1 or 2. Parts are painted back to front, and later shapes hide the ends of
 * earlier ones.
 */
#include "enemies.h"

#include <algorithm>
#include <cmath>

#include "paint.h"

namespace assetgen {

namespace {

constexpr double kLine = 1.5;
// FinalCreature repeats this value as a literal, so a change here does not reach its eyes.
constexpr Rgb kEye = Hex(0x2A1E3A);

// The highlight is placed relative to the radii, 0.3 rx to the right and 0.4 ry up, so it keeps
// its place when the eye is stretched. With glint 1 it reaches 0.68 of rx and 0.7 of ry and stays
// inside the dark ellipse.
void Eye(cairo_t* cr, double x, double y, double rx, double ry, double glint = 1.0) {
    EllipsePath(cr, x, y, rx, ry);
    SetColor(cr, kEye);
    cairo_fill(cr);
    EllipsePath(cr, x + rx * 0.3, y - ry * 0.4, rx * 0.38 * glint, ry * 0.3 * glint);
    SetColor(cr, Hex(0xF6F4FF));
    cairo_fill(cr);
}

void Brow(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Outline(cr, 1.6);
}

// Kind 0: a frightened little shadow wisp.
void Wisp(cairo_t* cr, int f) {
    const double squash[] = {1.0, 0.93, 1.06};
    cairo_save(cr);
    cairo_translate(cr, 32, 40);
    // Width changes by one over the square root of the height factor, so a flatter wisp is also
    // wider: 0.93 gives about 1.04, and 1.06 gives about 0.97. The translate pair keeps the point
    // (32, 40) in place.
    cairo_scale(cr, 1.0 / std::sqrt(squash[f]), squash[f]);
    cairo_translate(cr, -32, -40);
    cairo_move_to(cr, 18, 30);
    cairo_curve_to(cr, 18, 14, 46, 14, 46, 30);
    cairo_line_to(cr, 46, 40);
    // Four scallops run from right to left and end at x = 39, 32, 25 and 18, so the last one meets
    // the left side. The parity of i + f alternates deep and shallow ones, and frame 1 swaps them
    // against frames 0 and 2, which makes the hem ripple.
    for (int i = 0; i < 4; ++i) {
        const double x = 46 - (i + 1) * 7, wave = ((i + f) % 2 ? 5.0 : 1.0);
        cairo_curve_to(cr, x + 5, 44 + wave, x + 2, 46 + wave, x, 42 + (i % 2) * 2);
    }
    cairo_line_to(cr, 18, 30);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xC4B4EE), 30, 28, 16, true);
    Outline(cr, kLine);
    Eye(cr, 27, 29, 3.2, 4.4);
    Eye(cr, 37, 29, 3.2, 4.4);
    // A wobbly, scared mouth.
    cairo_move_to(cr, 28, 37);
    cairo_curve_to(cr, 30, 35.5, 31, 38.5, 32, 37);
    cairo_curve_to(cr, 33, 35.5, 34, 38.5, 36, 37);
    Outline(cr, 1.1);
    cairo_restore(cr);
    // Trembling strokes.
    SetColor(cr, Hex(0xC8C0E0), 0.9);
    cairo_set_line_width(cr, 1.2);
    const double s = f == 1 ? 2 : 0;
    cairo_move_to(cr, 13 - s, 22);
    cairo_line_to(cr, 10 - s, 20);
    cairo_move_to(cr, 12 - s, 28);
    cairo_line_to(cr, 8 - s, 28);
    cairo_move_to(cr, 51 + s, 22);
    cairo_line_to(cr, 54 + s, 20);
    cairo_move_to(cr, 52 + s, 28);
    cairo_line_to(cr, 56 + s, 28);
    cairo_stroke(cr);
}

// Kind 1: a round hopping sparrow.
void Sparrow(cairo_t* cr, int f) {
    // Negative values move up. The legs add the lift themselves because they are drawn outside the
    // translate that carries the body: on frames 0 and 2 the feet stay at 51 whatever the hip
    // height, and on frame 1 the hip is at 40 and the foot leaves the ground at 48.
    const double lift[] = {0, -4, -1.5};
    // Legs.
    cairo_set_line_width(cr, 1.8);
    for (double lx : {28.0, 35.0}) {
        cairo_move_to(cr, lx, 44 + lift[f]);
        if (f == 1) cairo_line_to(cr, lx - 2, 50 + lift[f] + 2);
        else cairo_line_to(cr, lx, 51);
        cairo_line_to(cr, lx + 3, 51 + (f == 1 ? lift[f] + 1 : 0));
        Outline(cr, 1.6, false, Hex(0x8A5A3A));
    }
    cairo_save(cr);
    cairo_translate(cr, 0, lift[f]);
    // Tail.
    cairo_move_to(cr, 22, 36);
    cairo_line_to(cr, 12, 30);
    cairo_line_to(cr, 14, 38);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xC8946A), 16, 34, 6, true);
    Outline(cr, 1.3);
    EllipsePath(cr, 32, 35, 12.5, 11);
    FillShaded(cr, Hex(0xE2B488), 32, 34, 12, true);
    Outline(cr, kLine);
    EllipsePath(cr, 34, 39, 7, 5.5);
    SetColor(cr, Hex(0xFBF4E4));
    cairo_fill(cr);
    // Wing: down, up, level.
    const double wingA[] = {0.5, -0.7, 0.0};
    cairo_save(cr);
    cairo_translate(cr, 27, 35);
    // The wing lies to the left of its pivot and positive angles turn clockwise on screen, so 0.5
    // lifts the far tip, 11 units out, by about 5, and -0.7 lowers it by about 7.
    cairo_rotate(cr, wingA[f]);
    EllipsePath(cr, -3, 0, 8, 4.5);
    FillShaded(cr, Hex(0xB8845C), -3, 0, 7, true);
    Outline(cr, 1.2);
    cairo_restore(cr);
    Eye(cr, 37, 31, 2.4, 3.0);
    cairo_move_to(cr, 43, 33);
    cairo_line_to(cr, 49, 35);
    cairo_line_to(cr, 43, 37);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF6C070));
    cairo_fill_preserve(cr);
    Outline(cr, 1.1);
    cairo_restore(cr);
}

// Kind 2: a cog beetle that dashes and spins.
void CogBug(cairo_t* cr, int f) {
    // A frame turns the cog by 15 degrees. The teeth repeat every 40 degrees, so going from frame
    // 2 at 30 back to frame 0 looks like a further step of 10. The face does not use turn and
    // stays upright.
    const double turn = f * M_PI / 12;
    // Little legs.
    for (int i = 0; i < 3; ++i) {
        const double x = 24 + i * 8, kick = ((i + f) % 2) ? 3 : 0;
        cairo_move_to(cr, x, 46);
        cairo_line_to(cr, x - 3 + kick, 54);
        Outline(cr, 1.8, false, Hex(0x6A5A6A));
    }
    // cairo_arc joins its start to the current point with a straight line. That makes the tooth
    // flanks between the 18 arcs of 20 degrees, which alternate between radius 19 and 15.5, but it
    // also means the path must start out empty.
    cairo_new_path(cr);
    const int teeth = 9;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = turn + M_PI * i / teeth, a1 = turn + M_PI * (i + 1) / teeth;
        const double r = (i % 2 == 0) ? 19 : 15.5;
        cairo_arc(cr, 32, 33, r, a0, a1);
    }
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x8ECFC4), 32, 33, 19, true);
    Outline(cr, kLine);
    cairo_arc(cr, 32, 33, 11, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF4F0F8));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    Eye(cr, 28, 33, 2.4, 3.2);
    Eye(cr, 36, 33, 2.4, 3.2);
    Brow(cr, 25, 28, 30, 30);
    Brow(cr, 39, 28, 34, 30);
    // Bolts that turn with the cog.
    for (int i = 0; i < 3; ++i) {
        const double a = turn + i * 2 * M_PI / 3 + 0.5;
        cairo_arc(cr, 32 + 14 * std::cos(a), 33 + 14 * std::sin(a), 1.6, 0, 2 * M_PI);
        SetColor(cr, Hex(0xA8A4BA));
        cairo_fill(cr);
    }
}

// Kind 3: a thorny bud that opens to fire.
void ThornBud(cairo_t* cr, int f) {
    // One value drives petal length, width and twist, the heart and the eye together. At 1 a petal
    // tip reaches 18 + 3 = 21 from the centre instead of 14, while the heart shrinks from 10 to
    // 8.5.
    const double open[] = {0.0, 0.5, 1.0};
    cairo_move_to(cr, 32, 42);
    cairo_curve_to(cr, 30, 48, 34, 52, 31, 60);
    Outline(cr, 2.6, false, Hex(0x6A7A5A));
    EllipsePath(cr, 26, 54, 5, 2.2);
    EllipsePath(cr, 38, 52, 5, 2.2);
    SetColor(cr, Hex(0xC8DCB8));
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
    for (int i = 0; i < 6; ++i) {
        // Petals are drawn along +x and turned into place, 60 degrees apart with the first
        // pointing up. Their roots start 4 units from the centre, where the heart painted
        // afterwards covers them.
        const double a = -M_PI / 2 + i * M_PI / 3 + open[f] * 0.25;
        const double len = 11 + open[f] * 7, width = 5 + open[f] * 1.5;
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 4, 0);
        cairo_curve_to(cr, 8, -width, len, -width * 0.6, len + 3, 0);
        cairo_curve_to(cr, len, width * 0.6, 8, width, 4, 0);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0xF4A6C8), len * 0.6, 0, len * 0.6, true);
        Outline(cr, 1.2);
        cairo_restore(cr);
    }
    cairo_arc(cr, 32, 32, 10 - open[f] * 1.5, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xFAF0D6), 32, 32, 10, true);
    Outline(cr, kLine);
    // One eye that widens as the petals open.
    Eye(cr, 32, 32, 3 + open[f], 2 + open[f] * 2.2);
}

// Kind 4: a folded paper crane that darts; its wings beat up, back and down.
void PaperBird(cairo_t* cr, int f) {
    const double tipX[] = {29, 14, 24}, tipY[] = {6, 20, 58};
    auto wing = [&](double dx, double dy, Rgb top, Rgb bottom) {
        cairo_move_to(cr, 26 + dx, 37 + dy);
        cairo_line_to(cr, 39 + dx, 37 + dy);
        cairo_line_to(cr, tipX[f] + dx, tipY[f] + dy);
        cairo_close_path(cr);
        // The gradient ends are sorted because the tip may lie above or below the wing base at 37:
        // frame 0 runs from 6 to 37, frame 2 from 37 to 58. Unsorted, the down stroke would have
        // its colours upside down.
        FillVertical(cr, top, bottom, std::min(tipY[f], 37.0), std::max(tipY[f], 37.0), true);
        Outline(cr, 1.3);
        cairo_move_to(cr, 32.5 + dx, 37 + dy);
        cairo_line_to(cr, tipX[f] + dx, tipY[f] + dy);
        SetColor(cr, Hex(0xB8BCD2));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    };
    // The far wing goes under the body, shifted and in darker colours; the near wing is painted
    // after the body.
    wing(6, -2, Hex(0xEEC870), Hex(0xD8B060));
    // Tail and neck rise from the diamond body like a folded crane.
    cairo_move_to(cr, 24, 38);
    cairo_line_to(cr, 9, 24);
    cairo_line_to(cr, 30, 36);
    cairo_close_path(cr);
    cairo_move_to(cr, 38, 36);
    cairo_line_to(cr, 51, 21);
    cairo_line_to(cr, 58, 24);
    cairo_line_to(cr, 52, 25);
    cairo_line_to(cr, 42, 38);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xF8DC88), Hex(0xE0BC68), 20, 40, true);
    Outline(cr, 1.3);
    cairo_move_to(cr, 20, 39);
    cairo_line_to(cr, 32, 33);
    cairo_line_to(cr, 45, 39);
    cairo_line_to(cr, 32, 44);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xFADE8C), Hex(0xDEB866), 33, 44, true);
    Outline(cr, 1.4);
    cairo_move_to(cr, 20, 39);
    cairo_line_to(cr, 45, 39);
    SetColor(cr, Hex(0xB8BCD2));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    wing(0, 0, Hex(0xFCE298), Hex(0xE8C878));
    Eye(cr, 52, 23.5, 1.1, 1.3);
    // Speed lines behind it.
    SetColor(cr, Hex(0xDCE0F0), 0.8);
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 2, 40 + i * 4 + f);
        cairo_line_to(cr, 10 - i * 2.0, 40 + i * 4 + f);
    }
    cairo_stroke(cr);
}

// Kind 5: the great owl of the frightened forest.
void Owl(cairo_t* cr, int f) {
    const double spread[] = {0.15, 0.55, 0.0};
    // Multiplying x offsets and the angle by side mirrors the wing without flipping the coordinate
    // system. The wings come before the body, which covers their inner edges.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 32 + side * 13, 32);
        cairo_rotate(cr, side * spread[f]);
        cairo_move_to(cr, 0, -8);
        cairo_curve_to(cr, side * 10, -6, side * 14, 10, side * 6, 22);
        cairo_curve_to(cr, side * 2, 18, 0, 10, 0, -8);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0xB88C62), side * 6, 6, 14, true);
        Outline(cr, kLine);
        cairo_restore(cr);
    }
    EllipsePath(cr, 32, 35, 16, 20);
    FillShaded(cr, Hex(0xD2A878), 32, 33, 18, true);
    Outline(cr, kLine);
    // Ear tufts.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 32 + side * 7, 18);
        cairo_line_to(cr, 32 + side * 16, 8);
        cairo_line_to(cr, 32 + side * 14, 22);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0xC29A70), 32 + side * 12, 14, 6, true);
        Outline(cr, 1.3);
    }
    // Chest feathers.
    SetColor(cr, Hex(0xB8A890));
    cairo_set_line_width(cr, 1.1);
    for (int r = 0; r < 3; ++r)
        for (int c = -1; c <= 1; ++c) {
            // Odd rows move by 3, half the spacing of 6, so feathers sit in the gaps of the row
            // above: 24.5, 30.5, 36.5, then 27.5, 33.5, 39.5.
            const double x = 32 + c * 6 + (r % 2) * 3 - 1.5, y = 40 + r * 5;
            cairo_move_to(cr, x - 2.5, y);
            cairo_line_to(cr, x, y + 2.2);
            cairo_line_to(cr, x + 2.5, y);
        }
    cairo_stroke(cr);
    // Huge eyes: open, open, glaring.
    for (int side = -1; side <= 1; side += 2) {
        const double x = 32 + side * 7;
        cairo_arc(cr, x, 27, 6.5, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF6C8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.3);
        if (f == 2) {
            cairo_move_to(cr, x - 6, 25 - side * 0);
            cairo_line_to(cr, x + 6, 25 + side * 2.5);
            Outline(cr, 2.2);
            Eye(cr, x, 28, 2.6, 2.4);
        } else {
            Eye(cr, x + (f == 1 ? side : 0), 27, 3.2, 3.6);
        }
    }
    cairo_move_to(cr, 29.5, 32);
    cairo_line_to(cr, 34.5, 32);
    cairo_line_to(cr, 32, 37);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF0B860));
    cairo_fill_preserve(cr);
    Outline(cr, 1.1);
}

// Kind 6: a wind-up marionette left behind in the workshop.
void WindUpDoll(cairo_t* cr, int f) {
    const double arm[] = {0.4, -0.6, 0.0};
    cairo_save(cr);
    // Moves the whole doll down, because the hat starts at y = -1 and the cell's clip would cut it
    // off; the legs then end at 59 + 3 = 62.
    cairo_translate(cr, 0, 3);
    // The key on its back turns.
    cairo_save(cr);
    cairo_translate(cr, 48, 38);
    // Narrowing the key makes it look turned: the factors are 1, 0.6 and -0.2, the last one
    // mirroring it to the other side of its shaft. The factor must not become 0, since cairo
    // rejects a matrix that cannot be inverted and the context stays in error.
    cairo_scale(cr, std::cos(f * M_PI / 3) * 0.8 + 0.2, 1.0);
    EllipsePath(cr, 6, -4, 4, 3.2);
    EllipsePath(cr, 6, 4, 4, 3.2);
    cairo_rectangle(cr, 0, -1.2, 6, 2.4);
    SetColor(cr, Hex(0xF0D890));
    cairo_fill_preserve(cr);
    Outline(cr, 1.1);
    cairo_restore(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 32 + side * 11, 34);
        // On frame 1 the angle is mirrored, so both arms swing outwards. On frame 0 the second
        // factor cancels the sign of side, so both turn by -0.4 and swing to the right together;
        // on frame 2 they hang straight.
        cairo_rotate(cr, side * (f == 1 ? arm[f] : arm[f] * (side < 0 ? 1 : -1)));
        RoundedRectPath(cr, -2.5, 0, 5, 14, 2.5);
        FillShaded(cr, Hex(0xE8DCD8), 0, 6, 6, true);
        Outline(cr, 1.2);
        cairo_arc(cr, 0, 15, 2.6, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF6ECE6));
        cairo_fill_preserve(cr);
        Outline(cr, 1.0);
        cairo_restore(cr);
    }
    // Legs swing.
    for (int side = -1; side <= 1; side += 2) {
        const double swing = (f == 0 ? 0 : (f == 1 ? side * 2 : -side * 2));
        RoundedRectPath(cr, 32 + side * 5 - 2.5 + swing, 48, 5, 11, 2);
        FillShaded(cr, Hex(0xD8CCD6), 32 + side * 5, 52, 5, true);
        Outline(cr, 1.2);
    }
    RoundedRectPath(cr, 21, 32, 22, 18, 6);
    FillShaded(cr, Hex(0xE89890), 32, 40, 12, true);
    Outline(cr, kLine);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 32, 36 + i * 4.5, 1.2, 0, 2 * M_PI);
        SetColor(cr, Hex(0xB0A0C0));
        cairo_fill(cr);
    }
    cairo_arc(cr, 32, 21, 11, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xF6EEEA), 32, 21, 11, true);
    Outline(cr, kLine);
    // Painted face with hinged jaw lines.
    Eye(cr, 28, 20, 2.2, 2.8);
    Eye(cr, 36, 20, 2.2, 2.8);
    cairo_move_to(cr, 27, 26);
    cairo_line_to(cr, 27, 30);
    cairo_move_to(cr, 37, 26);
    cairo_line_to(cr, 37, 30);
    cairo_move_to(cr, 28.5, 27 + f * 0.8);
    cairo_line_to(cr, 35.5, 27 + f * 0.8);
    Outline(cr, 1.0);
    EllipsePath(cr, 25, 24, 2, 1.2);
    EllipsePath(cr, 39, 24, 2, 1.2);
    SetColor(cr, Hex(0xF0A0A8), 0.7);
    cairo_fill(cr);
    // A little top hat.
    cairo_rectangle(cr, 25, 6, 14, 5);
    cairo_rectangle(cr, 28, -1, 8, 8);
    SetColor(cr, Hex(0xC8C0D8));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    cairo_restore(cr);
}

// Kind 7: an angry storm cloud that charges and rains.
void StormCloud(cairo_t* cr, int f) {
    // Rain below, falling further each frame.
    SetColor(cr, Hex(0xD8E6FA));
    cairo_set_line_width(cr, 1.4);
    // The remainder keeps the drop tops between 44 and 55, so the strokes end at 61 at the latest
    // and stay inside the cell. The cloud is painted later and hides the tops behind its lower
    // edge.
    for (int i = 0; i < 6; ++i) {
        const double x = 14 + i * 7, y = 44 + ((i * 5 + f * 6) % 12);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 2, y + 6);
    }
    cairo_stroke(cr);
    if (f == 1) {
        cairo_move_to(cr, 36, 38);
        cairo_line_to(cr, 30, 50);
        cairo_line_to(cr, 35, 50);
        cairo_line_to(cr, 29, 62);
        cairo_line_to(cr, 42, 46);
        cairo_line_to(cr, 37, 46);
        cairo_line_to(cr, 42, 38);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xFFF4A8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
    const double puff[][3] = {{18, 32, 10}, {28, 24, 12}, {40, 23, 11}, {48, 32, 9}, {32, 35, 12}};
    for (const auto& p : puff) {
        const double r = p[2] + (f == 2 ? 1 : 0);
        cairo_arc(cr, p[0], p[1], r, 0, 2 * M_PI);
    }
    FillShaded(cr, Hex(0xA8B4D0), 30, 26, 22, true);
    Outline(cr, kLine);
    // Cover the inner outlines with a second fill, so only the silhouette is inked.
    for (const auto& p : puff) {
        // A new sub-path keeps the circles from being joined by lines. They are 1.2 smaller than
        // the inked ones, swelling on frame 2 included, so the outer rim of ink survives while the
        // ink running through the overlaps is covered.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1], p[2] + (f == 2 ? 1 : 0) - 1.2, 0, 2 * M_PI);
    }
    FillShaded(cr, Hex(0xA8B4D0), 30, 26, 22);
    Eye(cr, 27, 29, 2.6, 2.6);
    Eye(cr, 37, 29, 2.6, 2.6);
    Brow(cr, 23, 24, 30, 27);
    Brow(cr, 41, 24, 34, 27);
    cairo_move_to(cr, 28, 36);
    cairo_curve_to(cr, 30, 33, 34, 33, 36, 36);
    Outline(cr, 1.3);
}

// Kind 8: a frost moth of the endless night.
void FrostMoth(cairo_t* cr, int f) {
    const double open[] = {1.0, 0.7, 0.4};
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, 32, 32);
        // The left wing is the right one with a negative x factor. Folding takes the factor from 1
        // to 0.4, which brings the right wing's edge from x = 60 to 43.2 while its root stays at
        // the body. It must not reach 0, which cairo rejects.
        cairo_scale(cr, side * open[f], 1);
        // Upper and lower wing.
        cairo_move_to(cr, 2, -2);
        cairo_curve_to(cr, 8, -22, 28, -26, 28, -12);
        cairo_curve_to(cr, 28, -4, 14, 0, 2, 0);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0xA8D4F4), 16, -12, 14, true);
        Outline(cr, kLine);
        cairo_move_to(cr, 2, 1);
        cairo_curve_to(cr, 16, 2, 24, 10, 18, 20);
        cairo_curve_to(cr, 12, 24, 4, 14, 2, 1);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0x98C4EA), 12, 10, 12, true);
        Outline(cr, kLine);
        // Eye spots and a snowflake mark.
        cairo_arc(cr, 18, -12, 4.5, 0, 2 * M_PI);
        SetColor(cr, Hex(0xB8C8EC));
        cairo_fill_preserve(cr);
        Outline(cr, 1.0);
        cairo_arc(cr, 18, -12, 2, 0, 2 * M_PI);
        SetColor(cr, Hex(0x5A6A9A));
        cairo_fill(cr);
        SetColor(cr, Hex(0xA8B8E0));
        cairo_set_line_width(cr, 0.9);
        for (int k = 0; k < 3; ++k) {
            const double a = k * M_PI / 3;
            cairo_move_to(cr, 12 + 3.5 * std::cos(a), 11 + 3.5 * std::sin(a));
            cairo_line_to(cr, 12 - 3.5 * std::cos(a), 11 - 3.5 * std::sin(a));
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Painted outside the wing scale, so the body keeps its width while the wings fold, and after
    // them, so it covers their roots.
    EllipsePath(cr, 32, 33, 4, 13);
    FillShaded(cr, Hex(0xE0E0EE), 32, 31, 8, true);
    Outline(cr, 1.3);
    cairo_arc(cr, 32, 19, 5, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xF0F0F8), 32, 19, 5, true);
    Outline(cr, 1.3);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 32 + side * 2, 15);
        cairo_curve_to(cr, 32 + side * 4, 8, 32 + side * 8, 5, 32 + side * 11, 6 + f);
        Outline(cr, 1.2);
        Eye(cr, 32 + side * 2.2, 19, 1.5, 1.8);
    }
}

// Kind 9: a hollow clock that lost its time.
void HollowClock(cairo_t* cr, int f) {
    // The pendulum turns about (32, 44), a point inside the case, whose lower edge is at 29 + 19 =
    // 48. It has to be painted before the case, so that the pivot is hidden and the rod seems to
    // come out from underneath.
    const double swing[] = {-0.35, 0.0, 0.35};
    cairo_save(cr);
    cairo_translate(cr, 32, 44);
    cairo_rotate(cr, swing[f]);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 12);
    Outline(cr, 1.6);
    cairo_arc(cr, 0, 14, 3.6, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF2DC96));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    cairo_restore(cr);
    cairo_arc(cr, 32, 29, 19, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xE6C872), 32, 29, 19, true);
    Outline(cr, kLine);
    cairo_arc(cr, 32, 29, 15, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF6F2EA));
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
    // Hour marks, some missing.
    SetColor(cr, Hex(0x9A8EA8));
    cairo_set_line_width(cr, 1.4);
    for (int i = 0; i < 12; ++i) {
        // Mark 0 is at three o'clock and the count runs clockwise in steps of 30 degrees, so
        // leaving out 4, 7 and 10 removes seven, ten and one o'clock.
        if (i == 4 || i == 7 || i == 10) continue;
        const double a = i * M_PI / 6;
        cairo_move_to(cr, 32 + 12.5 * std::cos(a), 29 + 12.5 * std::sin(a));
        cairo_line_to(cr, 32 + 14.5 * std::cos(a), 29 + 14.5 * std::sin(a));
    }
    cairo_stroke(cr);
    // Hollow eyes and a thin mouth.
    EllipsePath(cr, 26.5, 26, 2.8, 4);
    EllipsePath(cr, 37.5, 26, 2.8, 4);
    SetColor(cr, Hex(0x3A2E50));
    cairo_fill(cr);
    cairo_move_to(cr, 27, 35);
    cairo_line_to(cr, 37, 35);
    Outline(cr, 1.2);
    // Hands racing round.
    const double a = -M_PI / 2 + f * 2.1;
    // The long hand starts at twelve and moves 2.1 radians, about 120 degrees, per frame, so three
    // steps make nearly a full turn. The short hand follows 0.3 of that angle and moves about 36
    // degrees.
    cairo_move_to(cr, 32, 29);
    cairo_line_to(cr, 32 + 12 * std::cos(a), 29 + 12 * std::sin(a));
    cairo_move_to(cr, 32, 29);
    cairo_line_to(cr, 32 + 7 * std::cos(a * 0.3 + 1), 29 + 7 * std::sin(a * 0.3 + 1));
    Outline(cr, 1.5, false, Hex(0x6A4A7A));
    cairo_arc(cr, 32, 29, 1.6, 0, 2 * M_PI);
    SetColor(cr, Hex(0x6A4A7A));
    cairo_fill(cr);
    // Bell ears.
    for (int side = -1; side <= 1; side += 2) {
        // cairo_arc raises an end angle below the start by full turns, so pi to 0 runs over the
        // top; closing the path adds the flat base.
        cairo_arc(cr, 32 + side * 13, 10, 4.5, M_PI, 0);
        cairo_close_path(cr);
        SetColor(cr, Hex(0xEFDCA8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
}

// Kind 10: a slow round shot.
void SlowShot(cairo_t* cr) {
    Glow(cr, 32, 32, 20, Hex(0xF4F0FF), 0.6);
    cairo_arc(cr, 32, 32, 9, 0, 2 * M_PI);
    // The inner circle is set off towards the upper left, which places the highlight there. The
    // context holds its own reference once the pattern is its source, so this one can be released
    // after the fill.
    cairo_pattern_t* p = cairo_pattern_create_radial(29, 29, 1, 32, 32, 9);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.76, 0.86);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 1.4, false, Hex(0x6A6080));
    Twinkle(cr, 32, 32, 6, Hex(0xFFFFFF), 0.9);
}

// The fast shot points along +x; the game turns it along its flight.
void FastShot(cairo_t* cr) {
    cairo_move_to(cr, 8, 32);
    cairo_line_to(cr, 40, 29);
    cairo_line_to(cr, 40, 35);
    cairo_close_path(cr);
    // Fades from clear at the far end to 0.8 alpha at x = 40. The head painted next covers the
    // place where the tail is cut off.
    cairo_pattern_t* tail = cairo_pattern_create_linear(8, 0, 40, 0);
    cairo_pattern_add_color_stop_rgba(tail, 0, 0.9, 0.9, 1.0, 0.0);
    cairo_pattern_add_color_stop_rgba(tail, 1, 0.95, 0.95, 1.0, 0.8);
    cairo_set_source(cr, tail);
    cairo_fill(cr);
    cairo_pattern_destroy(tail);
    cairo_move_to(cr, 54, 32);
    cairo_curve_to(cr, 48, 26, 40, 26, 34, 29);
    cairo_line_to(cr, 37, 32);
    cairo_line_to(cr, 34, 35);
    cairo_curve_to(cr, 40, 38, 48, 38, 54, 32);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF4F2FA), 46, 32, 10, true);
    Outline(cr, 1.3, false, Hex(0x5A5070));
}

// Row 12: the final creature, a cracked mask crowned with thorns, hungry for stars.
void FinalCreature(cairo_t* cr) {
    // Thorny tendrils behind.
    SetColor(cr, Hex(0xD6D0E0));
    // Eight tendrils go into one path, so a single fill and outline serve them all. The roots at
    // radius 10 are hidden later by the mask, and the tips at radius 30 lie just inside the cell's
    // half width of 32.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.2;
        cairo_move_to(cr, 32 + 10 * std::cos(a + 0.2), 32 + 10 * std::sin(a + 0.2));
        cairo_curve_to(cr, 32 + 20 * std::cos(a + 0.4), 32 + 20 * std::sin(a + 0.4), 32 + 26 * std::cos(a - 0.1),
                       32 + 26 * std::sin(a - 0.1), 32 + 30 * std::cos(a + 0.15), 32 + 30 * std::sin(a + 0.15));
        cairo_line_to(cr, 32 + 10 * std::cos(a - 0.2), 32 + 10 * std::sin(a - 0.2));
        cairo_close_path(cr);
    }
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    // Crown spikes.
    cairo_move_to(cr, 16, 20);
    // Tips alternate between y = 3 and 8 with valleys at 16. The step of 6.5 puts the fifth valley
    // at 22 + 26 = 48, right above the closing corner at (48, 20), so a different count or step
    // has to keep that match.
    for (int i = 0; i < 5; ++i) {
        cairo_line_to(cr, 19 + i * 6.5, 3 + (i % 2) * 5);
        cairo_line_to(cr, 22 + i * 6.5, 16);
    }
    cairo_line_to(cr, 48, 20);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF0ECF4), 32, 12, 14, true);
    Outline(cr, 1.3);
    // The mask.
    cairo_move_to(cr, 14, 22);
    cairo_curve_to(cr, 14, 12, 50, 12, 50, 22);
    cairo_curve_to(cr, 52, 38, 44, 54, 32, 58);
    cairo_curve_to(cr, 20, 54, 12, 38, 14, 22);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF6F4FA), 32, 32, 22, true);
    Outline(cr, 1.8);
    // Hollow, slanted eyes with a glint deep inside.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 32 + side * 3, 30);
        cairo_curve_to(cr, 32 + side * 6, 22, 32 + side * 14, 22, 32 + side * 15, 26);
        cairo_curve_to(cr, 32 + side * 12, 31, 32 + side * 7, 32, 32 + side * 3, 30);
        cairo_close_path(cr);
        SetColor(cr, Hex(0x2A1E3A));
        cairo_fill(cr);
        cairo_arc(cr, 32 + side * 9, 27.5, 1.4, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF8E0));
        cairo_fill(cr);
    }
    // A jagged mouth holding a dim stolen star.
    cairo_move_to(cr, 22, 42);
    // Six points alternate between y = 41 and 45 and form the teeth of the upper edge; the curve
    // after them is the smooth lower lip.
    for (int i = 0; i < 6; ++i) cairo_line_to(cr, 24 + i * 3.5, 42 + (i % 2 ? 3 : -1));
    cairo_line_to(cr, 42, 42);
    cairo_curve_to(cr, 38, 52, 26, 52, 22, 42);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x3A2A48));
    cairo_fill(cr);
    StarPath(cr, 32, 47, 4, 1.8);
    SetColor(cr, Hex(0xE8E2C8));
    cairo_fill(cr);
    // Cracks.
    cairo_move_to(cr, 40, 16);
    cairo_line_to(cr, 37, 21);
    cairo_line_to(cr, 40, 24);
    cairo_line_to(cr, 38, 28);
    cairo_move_to(cr, 19, 36);
    cairo_line_to(cr, 23, 39);
    Outline(cr, 1.0);
}

// Cell 60: the swirl the creatures come out of; the game spins, scales and tints it.
void SpawnSwirl(cairo_t* cr) {
    Glow(cr, 32, 32, 30, Hex(0xE8E4F4), 0.5);
    for (int arm = 0; arm < 4; ++arm) {
        cairo_move_to(cr, 32, 32);
        // An arm winds through 30 x 0.16 = 4.8 radians, about 275 degrees, while its radius grows
        // to 27, which stays inside the cell.
        for (int k = 1; k <= 30; ++k) {
            const double a = arm * M_PI / 2 + k * 0.16, r = k * 0.9;
            cairo_line_to(cr, 32 + r * std::cos(a), 32 + r * std::sin(a));
        }
        // The light stroke below needs the spiral path to be still current after Outline. At 2.2
        // wide on dark lines of 4.2 down to 3.3, it leaves a dark rim of 1 to 0.55 on both sides.
        Outline(cr, 4.2 - arm * 0.3, true, Hex(0x8A84A8));
        SetColor(cr, Hex(0xF4F2FA));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.3;
        cairo_arc(cr, 32 + 25 * std::cos(a), 32 + 25 * std::sin(a), 1.6, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFAF8FF));
        cairo_fill(cr);
    }
    cairo_arc(cr, 32, 32, 4, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
}

}  // namespace

void DrawEnemySheet(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Cells count from left to right, 16 to a row: index 60 is column 12, row 3, with its corner
    // at (768, 192). The clip keeps glows and strokes out of neighbouring cells. Cairo does not
    // save the path with the rest of the state, so a path left over from one drawing would become
    // part of the next clip.
    auto cell = [&](int index, auto&& draw) {
        cairo_save(cr);
        cairo_translate(cr, (index % 16) * 64, (index / 16) * 64);
        cairo_rectangle(cr, 0, 0, 64, 64);
        cairo_clip(cr);
        draw();
        cairo_restore(cr);
    };
    using Creature = void (*)(cairo_t*, int);
    // The position in this array is the kind number and decides the cells, so reordering it moves
    // creatures on the sheet.
    const Creature kinds[] = {Wisp, Sparrow, CogBug, ThornBud, PaperBird, Owl, WindUpDoll, StormCloud, FrostMoth,
                              HollowClock};
    // Here row counts groups of four cells, not rows of the sheet: kind 9, frame 2 is index 38,
    // column 6 of sheet row 2. The fourth cell of a creature's group stays transparent.
    for (int row = 0; row < 10; ++row)
        for (int f = 0; f < 3; ++f) cell(row * 4 + f, [&] { kinds[row](cr, f); });
    cell(40, [&] { SlowShot(cr); });
    cell(44, [&] { FastShot(cr); });
    cell(48, [&] { FinalCreature(cr); });
    cell(60, [&] { SpawnSwirl(cr); });
}

}  // namespace assetgen
