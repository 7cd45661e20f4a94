/*
 * Draws a winged figure with a lyre in several poses and lays the poses out on a sheet of 64 x 64
 * cells. DrawPoetSheet positions and clips a cell, DrawPoetWithHalo captures the figure and puts
 * two rims behind it, and DrawPoet turns it and picks the view. The view functions assemble it
 * from part painters in fixed cell coordinates, with the middle at x = 32. Later parts cover
 * earlier ones, so the order of calls decides what lies in front.
 */
#include "poet.h"

#include <cmath>

#include "paint.h"

namespace assetgen {

namespace {

constexpr Rgb kSkin = Hex(0xFCE4CE);
constexpr Rgb kHair = Hex(0xE2A862);
constexpr Rgb kRobe = Hex(0xF4EAD6);
constexpr Rgb kScarf = Hex(0x86B2E6);
constexpr Rgb kWing = Hex(0xEEF3FF);
constexpr Rgb kGold = Hex(0xEDC25A);
constexpr Rgb kShoe = Hex(0xA0705A);
constexpr Rgb kCheek = Hex(0xF59A9A);
// The ink width of the large shapes; small details pass thinner widths of their own.
constexpr double kLine = 1.3;

// A wing rooted at (x, y), its tip `elevation` degrees above the horizon; `mirror` points it left.
void DrawWing(cairo_t* cr, double x, double y, double length, double elevation, bool mirror, double shade) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The mirror is set before the rotation, so a positive elevation lifts the tip on either side.
    // The angle is negated because y grows downwards.
    if (mirror) cairo_scale(cr, -1, 1);
    cairo_rotate(cr, -elevation * M_PI / 180.0);
    const double L = length;
    cairo_move_to(cr, 0, -2);
    cairo_curve_to(cr, L * 0.35, -L * 0.42, L * 0.8, -L * 0.3, L, 0);
    // Three rounded feathers along the lower edge.
    cairo_curve_to(cr, L * 0.98, L * 0.22, L * 0.78, L * 0.3, L * 0.68, L * 0.18);
    cairo_curve_to(cr, L * 0.62, L * 0.4, L * 0.42, L * 0.42, L * 0.36, L * 0.26);
    cairo_curve_to(cr, L * 0.28, L * 0.44, L * 0.06, L * 0.4, 0, L * 0.18);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -L * 0.3, L * 0.3, L * 0.4);
    // shade moves both gradient ends towards a darker blue: 0 is the palest wing, and the far wing
    // in the side view uses 0.7.
    const Rgb top = Mix(Hex(0xFBFCFF), kWing, shade), bottom = Mix(Hex(0xC4D0EE), Hex(0x9FAAD6), shade);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, kLine);
    // Feather lines.
    SetColor(cr, Hex(0xA9B5DE));
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, L * 0.2, L * 0.05);
    cairo_curve_to(cr, L * 0.4, -L * 0.05, L * 0.6, -L * 0.02, L * 0.8, L * 0.02);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// tilt is in radians, unlike the elevation of DrawWing; positive values turn the shoe clockwise on
// screen.
void DrawShoe(cairo_t* cr, double x, double y, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    EllipsePath(cr, 0, 0, 3.2, 2.1);
    FillShaded(cr, kShoe, 0, 0, 3.2, true);
    Outline(cr, kLine);
    cairo_restore(cr);
}

// lean shifts the hem's corners sideways while the shoulders stay put: cx = 31.5 with lean = -1
// gives a hem from 17.5 to 43.5.
void RobePath(cairo_t* cr, double cx, double lean) {
    cairo_move_to(cr, cx - 5, 33);
    cairo_line_to(cr, cx + 5, 33);
    cairo_curve_to(cr, cx + 8, 34, cx + 9, 36, cx + 9.5, 38);
    cairo_curve_to(cr, cx + 11 + lean, 44, cx + 12 + lean, 49, cx + 13 + lean, 53);
    cairo_curve_to(cr, cx + 8, 55.8, cx - 8, 55.8, cx - 13 + lean, 53);
    cairo_curve_to(cr, cx - 12 + lean, 49, cx - 11, 44, cx - 9.5, 38);
    cairo_curve_to(cr, cx - 9, 36, cx - 8, 34, cx - 5, 33);
    cairo_close_path(cr);
}

void DrawRobe(cairo_t* cr, double cx, double lean) {
    RobePath(cr, cx, lean);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 12, 33, cx + 12, 56);
    const Rgb hi = Lighter(kRobe, 0.5), lo = Hex(0xD3C4B0);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, kRobe.r, kRobe.g, kRobe.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, kLine);
    // The blue hem band and a fold.
    cairo_save(cr);
    // The outline used up the path, so it is built again as a clip. The band runs to cx - 14 and
    // cx + 14, beyond the cloth, and is cut at its edge; the restore below lifts the clip for the
    // parts that follow.
    RobePath(cr, cx, lean);
    cairo_clip(cr);
    SetColor(cr, kScarf);
    cairo_set_line_width(cr, 2.0);
    cairo_move_to(cr, cx - 14, 50.5);
    cairo_curve_to(cr, cx - 6, 53, cx + 6, 53, cx + 14, 50.5);
    cairo_stroke(cr);
    SetColor(cr, Hex(0xCDBDA6));
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, cx + 2, 40);
    cairo_curve_to(cr, cx + 3, 45, cx + 4, 49, cx + 5, 52);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawCollar(cairo_t* cr, double cx) {
    EllipsePath(cr, cx, 34.2, 7.2, 2.8);
    FillShaded(cr, kScarf, cx, 34, 7, true);
    Outline(cr, 1.0);
    // Ribbon tails.
    cairo_move_to(cr, cx + 1, 35.5);
    cairo_line_to(cr, cx + 3.5, 41);
    cairo_line_to(cr, cx + 1.8, 40.2);
    cairo_line_to(cr, cx + 0.2, 41.5);
    cairo_close_path(cr);
    SetColor(cr, Darker(kScarf, 0.15));
    cairo_fill_preserve(cr);
    Outline(cr, 0.8);
}

void DrawHand(cairo_t* cr, double x, double y) {
    EllipsePath(cr, x, y, 2.3, 2.1);
    SetColor(cr, kSkin);
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
}

void DrawSleeve(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    // The wide ink stroke goes under a narrower cloth stroke, leaving a rim of (5.6 - 3.4) / 2 =
    // 1.1 on either side. The round caps set by Outline carry over to the second stroke.
    Outline(cr, 5.6);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColor(cr, Lighter(kRobe, 0.2));
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
}

void DrawHalo(cairo_t* cr, double cx, double cy, bool sparkle) {
    Glow(cr, cx, cy, 7.5, Hex(0xFFE9A0), 0.3);
    EllipsePath(cr, cx, cy, 8.5, 2.6);
    // The path is kept for the gold stroke, which leaves 0.7 of brown on either side of the ring.
    Outline(cr, 3.0, true, Hex(0x8A6A2A));
    SetColor(cr, Hex(0xFFE27A));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    if (sparkle) {
        Twinkle(cr, cx + 8, cy + 0.5, 5.0, Hex(0xFFF6C8), 1.0);
        Twinkle(cr, cx - 8.5, cy + 1.5, 3.0, Hex(0xFFF6C8), 0.9);
    }
}

void EyeOpen(cairo_t* cr, double x, double y) {
    EllipsePath(cr, x, y, 1.6, 2.3);
    SetColor(cr, Hex(0x3A2A4E));
    cairo_fill(cr);
    EllipsePath(cr, x + 0.5, y - 0.9, 0.6, 0.7);
    SetColor(cr, Hex(0xF8F4FF));
    cairo_fill(cr);
}

void EyeClosed(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 2, y - 0.3);
    cairo_curve_to(cr, x - 1, y + 1.6, x + 1, y + 1.6, x + 2, y - 0.3);
    Outline(cr, 1.1);
}

void EyeSwirl(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    // A spiral of 14 short lines: the last angle is 12.6 radians, about two turns, at a radius of
    // 2.38.
    for (int i = 1; i <= 14; ++i) {
        const double a = i * 0.9, r = i * 0.17;
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    Outline(cr, 0.8);
}

void Cheek(cairo_t* cr, double x, double y) {
    EllipsePath(cr, x, y, 2.2, 1.2);
    SetColor(cr, kCheek, 0.55);
    cairo_fill(cr);
}

// Paints from back to front: hair mass, face, bangs, then features. The coordinates are fixed, so
// a caller moves the head by translating the context.
void DrawFrontHead(cairo_t* cr, const PoetPose& pose) {
    // Hair behind the face.
    EllipsePath(cr, 32, 23, 13.2, 12.6);
    FillShaded(cr, Darker(kHair, 0.1), 32, 23, 13, true);
    Outline(cr, kLine);
    EllipsePath(cr, 32, 24.5, 10.8, 10.2);
    FillShaded(cr, kSkin, 32, 25, 11, true);
    Outline(cr, kLine);
    // Bangs.
    cairo_move_to(cr, 19.4, 25);
    cairo_curve_to(cr, 17, 8, 47, 8, 44.6, 25);
    cairo_curve_to(cr, 42.5, 20.5, 40.5, 18.8, 38.2, 20.2);
    cairo_curve_to(cr, 36.5, 17.6, 33.2, 18, 31.8, 20.6);
    cairo_curve_to(cr, 30, 17.8, 26.4, 18.2, 25.6, 21);
    cairo_curve_to(cr, 23.6, 19.4, 21, 21.2, 19.4, 25);
    cairo_close_path(cr);
    FillShaded(cr, kHair, 30, 15, 12, true);
    Outline(cr, kLine);
    // A curl on top.
    cairo_move_to(cr, 31.5, 12.4);
    cairo_curve_to(cr, 31, 9, 35, 8, 36, 10.5);
    Outline(cr, 1.1);
    // Face.
    if (pose.dizzy) {
        EyeSwirl(cr, 27.6, 26);
        EyeSwirl(cr, 36.4, 26);
        EllipsePath(cr, 32, 30.6, 1.4, 1.7);
        SetColor(cr, Hex(0x7A3A4A));
        cairo_fill(cr);
    } else {
        if (pose.blink) {
            EyeClosed(cr, 27.6, 25.6);
            EyeClosed(cr, 36.4, 25.6);
        } else {
            EyeOpen(cr, 27.6, 25.8);
            EyeOpen(cr, 36.4, 25.8);
        }
        cairo_move_to(cr, 30.6, 29.8);
        cairo_curve_to(cr, 31.4, 30.8, 32.6, 30.8, 33.4, 29.8);
        Outline(cr, 0.9);
    }
    Cheek(cr, 25.2, 29);
    Cheek(cr, 38.8, 29);
}

void DrawFront(cairo_t* cr, const PoetPose& pose) {
    // Degrees above the horizon: dizzy wings droop at -25, a step raises them to 38, and at rest
    // they sit at 14.
    const double wingUp = pose.dizzy ? -25 : (pose.step ? 38 : 14);
    DrawWing(cr, 27, 39, 17, wingUp, true, 0.0);
    DrawWing(cr, 37, 39, 17, wingUp, false, 0.0);
    // The shoes come before the robe so that the hem overlaps them. In a step one foot is higher
    // and the other lower, which reads as a stride.
    if (pose.step) {
        DrawShoe(cr, 27.5, 54.2, -0.3);
        DrawShoe(cr, 36.5, 56.4, 0.1);
    } else {
        DrawShoe(cr, 28, 55.8, 0.0);
        DrawShoe(cr, 36, 55.8, 0.0);
    }
    cairo_save(cr);
    // Lifts the robe, arms and head by one unit while the wings and shoes, already painted, stay
    // where they are. The halo is drawn after the restore and therefore gets its own lift, from
    // 6.4 to 5.6.
    if (pose.step) cairo_translate(cr, 0, -1.0);
    DrawRobe(cr, 32, 0);
    DrawCollar(cr, 32);
    if (pose.dizzy) {
        DrawSleeve(cr, 24, 37, 18, 31);
        DrawSleeve(cr, 40, 37, 46, 31);
        DrawHand(cr, 17.5, 30.5);
        DrawHand(cr, 46.5, 30.5);
        // The arms are thrown up, and the lyre lies loose beside the body, smaller and tilted
        // further.
        DrawLyre(cr, 47, 53, 0.9, 0.6);
    } else {
        DrawSleeve(cr, 24, 37, 22.5, 45);
        DrawHand(cr, 22.6, 46.4);
        // The lyre goes between the two arms: over the left one, and under the right sleeve and
        // hand that hold it.
        DrawLyre(cr, 40.5, 51, 1.0, 0.15);
        DrawSleeve(cr, 40, 37, 38, 44);
        DrawHand(cr, 38.4, 45.2);
    }
    DrawFrontHead(cr, pose);
    cairo_restore(cr);
    DrawHalo(cr, 32, pose.step ? 5.6 : 6.4, pose.blink);
}

void DrawBack(cairo_t* cr, const PoetPose& pose) {
    // The feet swap heights compared with the front view, so the left foot is now the lower one.
    if (pose.step) {
        DrawShoe(cr, 27.5, 56.4, 0.1);
        DrawShoe(cr, 36.5, 54.2, 0.3);
    } else {
        DrawShoe(cr, 28, 55.8, 0.0);
        DrawShoe(cr, 36, 55.8, 0.0);
    }
    cairo_save(cr);
    if (pose.step) cairo_translate(cr, 0, -1.0);
    // The lyre peeks out at the side, held in front of the body.
    DrawLyre(cr, 44, 49, 0.9, 0.35);
    DrawRobe(cr, 32, 0);
    DrawSleeve(cr, 24, 37, 22.5, 45);
    DrawSleeve(cr, 40, 37, 42, 44);
    DrawHand(cr, 22.6, 46.4);
    // Back of the head: all hair, ears peeking out, with the collar below.
    DrawCollar(cr, 32);
    // Ears come before the hair, which covers their inner part; about two units show on each side.
    for (int side = -1; side <= 1; side += 2) {
        EllipsePath(cr, 32 + side * 12.6, 25.5, 2.6, 3.4);
        SetColor(cr, kSkin);
        cairo_fill_preserve(cr);
        Outline(cr, 1.0);
    }
    EllipsePath(cr, 32, 23, 13.2, 12.6);
    FillShaded(cr, kHair, 30, 19, 13, true);
    Outline(cr, kLine);
    // Soft strands and the scalloped ends at the nape.
    SetColor(cr, Lighter(kHair, 0.35), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 25, 16);
    cairo_curve_to(cr, 28, 13, 33, 12.5, 36, 14);
    cairo_stroke(cr);
    // A swirl at the crown and a few strands falling from it.
    SetColor(cr, Darker(kHair, 0.3), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_arc(cr, 33, 17, 2.2, 0.5, 5.5);
    cairo_stroke(cr);
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, 32 + i * 3, 19);
        cairo_curve_to(cr, 32 + i * 7, 23, 32 + i * 8, 28, 32 + i * 7, 32);
        cairo_stroke(cr);
    }
    // This path stays open: filling closes it by itself, but the stroke leaves the top without a
    // line, so the ends merge with the hair above.
    cairo_move_to(cr, 20.5, 30);
    cairo_curve_to(cr, 23, 34, 26, 33, 27.5, 32);
    cairo_curve_to(cr, 29.5, 35, 34.5, 35, 36.5, 32);
    cairo_curve_to(cr, 38, 33, 41, 34, 43.5, 30);
    SetColor(cr, Darker(kHair, 0.1));
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
    SetColor(cr, Darker(kHair, 0.3), 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, 32, 24);
    cairo_curve_to(cr, 31.5, 28, 31.6, 31, 32, 33.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 31.5, 11.2);
    cairo_curve_to(cr, 31, 8, 35, 7, 36, 9.5);
    Outline(cr, 1.1);
    // Wings sit on the back, in front of the robe.
    const double wingUp = pose.step ? 40 : 14;
    // No eyes are visible from behind, so the blink pose shows itself through shorter, paler
    // wings, 15 long instead of 18, and through the sparkle on the halo.
    const double shade = pose.blink ? 0.0 : 0.25;
    // Inside the translated section, so these wings rise with the body in a step, unlike those of
    // the front view.
    DrawWing(cr, 30, 40, pose.blink ? 15 : 18, wingUp, true, shade);
    DrawWing(cr, 34, 40, pose.blink ? 15 : 18, wingUp, false, shade);
    cairo_restore(cr);
    DrawHalo(cr, 32, pose.step ? 5.6 : 6.4, pose.blink);
}

// The face sits about four units right of the hair mass, which turns the head sideways. One eye
// and one cheek are drawn, and dizzy has no effect here; the sheet uses it only with the front
// view.
void DrawRightHead(cairo_t* cr, const PoetPose& pose) {
    EllipsePath(cr, 29.5, 23, 12.2, 12.2);
    FillShaded(cr, Darker(kHair, 0.1), 29.5, 23, 12, true);
    Outline(cr, kLine);
    EllipsePath(cr, 33.4, 24.6, 9.8, 10);
    FillShaded(cr, kSkin, 34, 25, 10, true);
    Outline(cr, kLine);
    cairo_move_to(cr, 21.5, 27.5);
    cairo_curve_to(cr, 18.5, 10, 38, 5.5, 43.6, 21.5);
    cairo_curve_to(cr, 41.6, 18.6, 39.4, 18.8, 38, 21);
    cairo_curve_to(cr, 36.6, 18, 33.6, 18.4, 32.4, 21.4);
    cairo_curve_to(cr, 30.8, 19.6, 28, 21, 27.6, 25);
    cairo_curve_to(cr, 26, 23.5, 23.4, 24.6, 21.5, 27.5);
    cairo_close_path(cr);
    FillShaded(cr, kHair, 28, 15, 12, true);
    Outline(cr, kLine);
    cairo_move_to(cr, 29.5, 11.6);
    cairo_curve_to(cr, 28.5, 8, 32.6, 6.8, 33.8, 9.4);
    Outline(cr, 1.1);
    if (pose.blink) EyeClosed(cr, 37.8, 25.6);
    else EyeOpen(cr, 37.8, 25.8);
    Cheek(cr, 38.6, 29.2);
    cairo_move_to(cr, 40.2, 30.2);
    cairo_curve_to(cr, 40.8, 30.9, 41.6, 30.8, 42, 30.2);
    Outline(cr, 0.9);
}

void DrawRight(cairo_t* cr, const PoetPose& pose) {
    const double wingUp = pose.step ? 42 : 16;
    // The far wing peeks over the shoulder, darker; the near one spreads behind.
    DrawWing(cr, 29, 38, 13, wingUp + 30, true, 0.7);
    // Both wings are mirrored to point left, so they trail behind a figure that faces right.
    DrawWing(cr, 27, 39, 18, wingUp, true, 0.0);
    if (pose.step) {
        DrawShoe(cr, 26.5, 55.2, -0.35);
        DrawShoe(cr, 37.5, 55.8, 0.2);
    } else {
        DrawShoe(cr, 29.5, 55.8, 0.0);
        DrawShoe(cr, 34.5, 55.8, 0.0);
    }
    cairo_save(cr);
    if (pose.step) cairo_translate(cr, 0, -1.0);
    // The negative lean pulls the hem back, away from the direction of travel.
    DrawRobe(cr, 31.5, -1.0);
    DrawCollar(cr, 32);
    DrawLyre(cr, 42.5, 50.5, 1.0, 0.2);
    // Only the near arm is drawn, after the lyre, so that the hand rests on it.
    DrawSleeve(cr, 32, 37, 39.5, 44);
    DrawHand(cr, 40, 44.8);
    DrawRightHead(cr, pose);
    cairo_restore(cr);
    DrawHalo(cr, 31, pose.step ? 5.6 : 6.4, pose.blink);
}

}  // namespace

// The origin is the base of the instrument and the frame rises to about y = -12, so angle swings
// it around its foot. Line widths are scaled too: at 0.9 the ink stroke of 2.6 becomes 2.34.
void DrawLyre(cairo_t* cr, double x, double y, double scale, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // Strings first, so the frame covers their ends.
    SetColor(cr, Hex(0xFFF3C4));
    cairo_set_line_width(cr, 0.5);
    for (double sx : {-1.6, 0.0, 1.6}) {
        cairo_move_to(cr, sx, -1);
        cairo_line_to(cr, sx * 1.2, -9.5);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, -1.5, 0);
    cairo_curve_to(cr, -6.5, -1, -6.8, -6, -3.8, -9.4);
    cairo_curve_to(cr, -3, -10.6, -4.6, -12.2, -5.6, -11.2);
    cairo_move_to(cr, 1.5, 0);
    cairo_curve_to(cr, 6.5, -1, 6.8, -6, 3.8, -9.4);
    cairo_curve_to(cr, 3, -10.6, 4.6, -12.2, 5.6, -11.2);
    cairo_move_to(cr, -4.2, -9.6);
    cairo_line_to(cr, 4.2, -9.6);
    // Both arms and the crossbar are inked as one path and then gilded as one, so no dark line
    // crosses the gold where they meet. The base, painted next, covers the lower ends of the arms
    // and strings.
    Outline(cr, 2.6, true);
    SetColor(cr, kGold);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    EllipsePath(cr, 0, -0.4, 3.2, 2.0);
    FillShaded(cr, kGold, 0, -0.4, 3, true);
    Outline(cr, 1.0);
    cairo_restore(cr);
}

void DrawPoet(cairo_t* cr, const PoetPose& pose) {
    cairo_save(cr);
    if (pose.spin != 0.0) {
        // Moves the cell's centre to the origin for the turn and back again, so the figure spins
        // in place.
        cairo_translate(cr, 32, 32);
        cairo_rotate(cr, pose.spin);
        cairo_translate(cr, -32, -32);
    }
    switch (pose.view) {
    case PoetView::Back: DrawBack(cr, pose); break;
    case PoetView::Front: DrawFront(cr, pose); break;
    case PoetView::Right: DrawRight(cr, pose); break;
    case PoetView::Left:
        // Maps x to 64 - x, so the lyre at 42.5 lands at 21.5. The left view is the right one
        // mirrored, light direction included, and a change to DrawRight alters both.
        cairo_translate(cr, 64, 0);
        cairo_scale(cr, -1, 1);
        DrawRight(cr, pose);
        break;
    }
    cairo_restore(cr);
}

namespace {

// Paints the figure's silhouette grown by `radius` in one colour.
void Silhouette(cairo_t* cr, cairo_pattern_t* figure, double radius, Rgb colour, double alpha) {
    // The stamps are collected at full strength in a group, and alpha is applied once when the
    // group is painted. Applying it to every stamp would make overlapping areas darker than the
    // rest.
    cairo_push_group(cr);
    SetColor(cr, colour);
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
        const double a = 2 * M_PI * i / kSteps;
        cairo_save(cr);
        cairo_translate(cr, radius * std::cos(a), radius * std::sin(a));
        // Only the figure's alpha is used as the mask, so its colours do not reach the rim.
        // Sixteen shifted copies on a circle approximate an even growth by radius.
        cairo_mask(cr, figure);
        cairo_restore(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Creatures are drawn over the poet; a dark rim around a pale glow keeps her shape findable
// among them on light and dark areas alike.
void DrawPoetWithHalo(cairo_t* cr, const PoetPose& pose) {
    // The figure is rendered once and the result is used three times: for the dark rim, the pale
    // rim and the figure itself.
    cairo_push_group(cr);
    DrawPoet(cr, pose);
    cairo_pattern_t* figure = cairo_pop_group(cr);
    // The larger dark shape must come first; the pale one covers it up to 2.6, leaving about 1.6
    // of dark outside. The pattern belongs to this function and is released at the end.
    Silhouette(cr, figure, 4.2, kInk, 0.9);
    Silhouette(cr, figure, 2.6, Hex(0xFFF6D8), 1.0);
    cairo_set_source(cr, figure);
    cairo_paint(cr);
    cairo_pattern_destroy(figure);
}

}  // namespace

void DrawPoetSheet(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    auto cell = [&](int index, const PoetPose& pose) {
        cairo_save(cr);
        // Eight cells to a row: index 33 lands in column 1 of row 4. The clip keeps rims and wing
        // tips from spilling into neighbouring cells.
        cairo_translate(cr, (index % 8) * 64, (index / 8) * 64);
        cairo_rectangle(cr, 0, 0, 64, 64);
        cairo_clip(cr);
        DrawPoetWithHalo(cr, pose);
        cairo_restore(cr);
    };
    // Rows of three: stand, second walking frame, blink; up, down, left, right.
    const PoetView views[] = {PoetView::Back, PoetView::Front, PoetView::Left, PoetView::Right};
    // Fills cells 0 to 2, 8 to 10, 16 to 18 and 24 to 26. The flags after the view are step, blink
    // and dizzy, followed by the spin.
    for (int row = 0; row < 4; ++row) {
        cell(row * 8 + 0, {views[row], false, false, false, 0.0});
        cell(row * 8 + 1, {views[row], true, false, false, 0.0});
        cell(row * 8 + 2, {views[row], false, true, false, 0.0});
    }
    // Falling turns a quarter each frame; cell 40 is upright, so the lying turn lays it flat.
    const double spins[] = {-M_PI / 2, 0.0, M_PI / 2, M_PI};
    // The falling frames stand one below another in the first column, at cells 32, 40, 48 and 56,
    // with turns of -90, 0, 90 and 180 degrees.
    for (int i = 0; i < 4; ++i) cell(32 + 8 * i, {PoetView::Front, false, false, true, spins[i]});
}

}  // namespace assetgen
