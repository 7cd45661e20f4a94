/*
 * Paints the town square as a 1024 by 768 picture in two lightings. Each public function fills a
 * Light and hands it to Town, which paints strictly back to front: sky, hills, far houses, near
 * houses, paving, pavilion, fountain and lamps, then a colour wash over the result. A single Rng,
 * seeded in Town, is passed by reference through the helpers, so adding or dropping one random
 * draw changes the jitter of whatever is painted after it. The helpers work in absolute picture
 * coordinates, and several of those positions depend on each other by hand.
 */
#include "town.h"

#include <cmath>

#include "paint.h"
#include "scenery.h"

namespace assetgen {

namespace {

// The flag and the glow are read separately: dawn picks the sky, the clouds and the extras, while
// windowGlow alone decides whether panes and lamps look lit.
struct Light {
    bool dawn;
    Rgb tint;       // laid over everything at the end
    // Strength of the final wash, 0.08 by day and 0.12 at dawn. Higher values flatten the contrast
    // of the whole picture outside the pavilion's cloth.
    double tintAlpha;
    // Above 0.3 counts as lit wherever it is tested. The day value 0.0 and the dawn value 0.8 sit
    // on either side of that limit.
    double windowGlow;
};

// Pane colour for the houses: warm yellow when lit, pale sky blue otherwise.
Rgb Glass(const Light& light) { return light.windowGlow > 0.3 ? Hex(0xFFE2A0) : Hex(0xBCD8EE); }

// Lays rows of stones that grow towards the viewer, which gives the square its depth. The gradient
// underneath shows through as the joints.
void Cobbles(cairo_t* cr, Rng& rng, const Light& light) {
    cairo_rectangle(cr, 0, 520, 1024, 248);
    FillVertical(cr, Hex(0xD8C0A0), Hex(0xB89878), 520, 768);
    double y = 526;
    int row = 0;
    while (y < 768) {
        // Stone height follows the row's distance below 520: the first row at 526 is 8.36 high and
        // about 19 wide, while a row near 760 would be 22.4 high. Since y advances by h, the rows
        // spread out by themselves.
        const double h = 8 + (y - 520) * 0.06, w = h * 2.3;
        // Odd rows begin half a stone to the left of the picture, so the joints do not line up
        // from row to row and the left edge stays covered.
        double x = (row % 2) ? -w / 2 : 0;
        while (x < 1024) {
            const double ww = w * rng.Range(0.85, 1.1);
            RoundedRectPath(cr, x + 1.5, y + 1, ww - 3, h - 2, h * 0.4);
            SetColor(cr, Mix(Hex(0xE6D2B4), Hex(0xC8AE8E), rng.Unit()));
            cairo_fill_preserve(cr);
            SetColor(cr, Hex(0x8A6E5A), 0.55);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
            x += ww;
        }
        y += h;
        ++row;
    }
    // Warm light pooling on the square.
    Glow(cr, 512, 640, 420, light.dawn ? Hex(0xFFD8B0) : Hex(0xFFF0C8), 0.35);
}

// The fountain stands in front of the pavilion, low enough that its spout and star stay below the
// status screen's last lines.
void Fountain(cairo_t* cr, const Light& light) {
    // Built from the ground up: basin, water, column, upper bowl, then the jets over them. The
    // trailing true keeps the path after the fill, because the Outline that follows strokes that
    // same path.
    EllipsePath(cr, 512, 660, 130, 30);
    FillVertical(cr, Hex(0xE0D8E8), Hex(0xB0A8C0), 630, 690, true);
    Outline(cr, 2.4);
    EllipsePath(cr, 512, 654, 112, 22);
    FillVertical(cr, Hex(0x8AC4E8), Hex(0x5A9AD0), 632, 676, true);
    Outline(cr, 1.8);
    cairo_rectangle(cr, 500, 596, 24, 58);
    FillVertical(cr, Hex(0xE8E0F0), Hex(0xB8B0C8), 596, 654, true);
    Outline(cr, 2.2);
    EllipsePath(cr, 512, 598, 40, 10);
    FillVertical(cr, Hex(0xE8E0F0), Hex(0xB8B0C8), 588, 608, true);
    Outline(cr, 2.2);
    // Water arcs.
    SetColor(cr, Hex(0xC8E8FA), 0.9);
    cairo_set_line_width(cr, 3);
    // Both jets leave the spout at 576 and land 80 to either side at y 650, which lies inside the
    // water ellipse, as that spans roughly 639 to 669 at this distance from the centre.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 512, 576);
        cairo_curve_to(cr, 512 + side * 20, 556, 512 + side * 60, 562, 512 + side * 80, 650);
        cairo_stroke(cr);
    }
    // The upright jet still uses the pale blue and the width of 3 set before the loop, since cairo
    // keeps both after a stroke. The star is painted next and covers its tip.
    cairo_move_to(cr, 512, 596);
    cairo_line_to(cr, 512, 566);
    cairo_stroke(cr);
    StarPath(cr, 512, 560, 12, 5);
    SetColor(cr, Hex(0xFFE27A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    if (light.dawn) Glow(cr, 512, 560, 36, Hex(0xFFF0B0), 0.6);
}

// baseY is the foot of the post and everything is measured upwards from it, up to the roof's point
// at 214. A lamp standing at 600 therefore reaches y 386.
void LampPost(cairo_t* cr, double x, double baseY, const Light& light) {
    cairo_rectangle(cr, x - 4, baseY - 170, 8, 170);
    SetColor(cr, Hex(0x4A4A6A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    // The halo goes down before the lantern's glass and roof so that they stay crisp on top of it.
    // At dawn its strength is 0.6 * 0.8 = 0.48.
    if (light.windowGlow > 0.3) Glow(cr, x, baseY - 186, 50, Hex(0xFFE0A0), 0.6 * light.windowGlow);
    cairo_move_to(cr, x - 14, baseY - 172);
    cairo_line_to(cr, x + 14, baseY - 172);
    cairo_line_to(cr, x + 10, baseY - 200);
    cairo_line_to(cr, x - 10, baseY - 200);
    cairo_close_path(cr);
    SetColor(cr, light.windowGlow > 0.3 ? Hex(0xFFE8B0) : Hex(0xF0E8D0));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    cairo_move_to(cr, x - 16, baseY - 200);
    cairo_line_to(cr, x, baseY - 214);
    cairo_line_to(cr, x + 16, baseY - 200);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x4A4A6A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
}

// Hangs a cord as one cubic curve and then sets eleven flags on it. The control points lie at 30
// and 70 percent of the span, 40 below the ends.
void Bunting(cairo_t* cr, double x0, double y0, double x1, double y1, Rng& rng) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + 40, x0 + (x1 - x0) * 0.7, y1 + 40, x1, y1);
    Outline(cr, 1.4);
    const Rgb colors[] = {Hex(0xF08A8A), Hex(0xF4D070), Hex(0x8AC0F0), Hex(0x9AD09A), Hex(0xD8A0E8)};
    for (int i = 1; i < 12; ++i) {
        // Outline has used up the cord's path, so the curve is evaluated again by hand with the
        // same control points. For the cord from 372 to 858 at height 132, flag 6 has t = 0.5 and
        // lands at x 615, y 162. Changing the cord's curve means changing these formulas too.
        const double t = i / 12.0;
        const double u = 1 - t;
        const double x = u * u * u * x0 + 3 * u * u * t * (x0 + (x1 - x0) * 0.3) +
                         3 * u * t * t * (x0 + (x1 - x0) * 0.7) + t * t * t * x1;
        const double y = u * u * u * y0 + 3 * u * u * t * (y0 + 40) + 3 * u * t * t * (y1 + 40) + t * t * t * y1;
        cairo_move_to(cr, x - 8, y);
        cairo_line_to(cr, x + 8, y);
        cairo_line_to(cr, x, y + 18);
        cairo_close_path(cr);
        // The upper bound 4 is the last index of colors, so the two have to change together.
        SetColor(cr, colors[rng.Int(0, 4)]);
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
}

// The painter's atelier: a big round window and a palette sign.
void Atelier(cairo_t* cr, Rng& rng, const Light& light) {
    // The details below are fixed to this house's place: the door ends at 540, the ground line
    // given to DrawHouse, and the round window is centred at 145, which is 30 + 230 / 2. Moving
    // the house means moving them all.
    const HouseStyle s{Hex(0xF2DCC0), Hex(0x6A8AC8), Glass(light), light.windowGlow, false};
    DrawHouse(cr, 30, 540, 230, 250, 110, s, rng);
    // A wide door with a little step, where the painter lets people in.
    RoundedRectPath(cr, 170, 470, 50, 70, 20);
    SetColor(cr, Hex(0x7A5A8A));
    cairo_fill_preserve(cr);
    Outline(cr, 2.2);
    cairo_arc(cr, 210, 508, 3, 0, 2 * M_PI);
    SetColor(cr, Hex(0xF4D070));
    cairo_fill(cr);
    for (double wx : {60.0, 190.0}) {
        RoundedRectPath(cr, wx, 300, 28, 40, 10);
        SetColor(cr, Glass(light));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
    }
    cairo_arc(cr, 145, 390, 46, 0, 2 * M_PI);
    SetColor(cr, light.windowGlow > 0.3 ? Hex(0xFFE6B0) : Hex(0xB8D8F0));
    cairo_fill_preserve(cr);
    Outline(cr, 3);
    // The glazing bars span the full diameter of the round window, 145 and 390 plus and minus its
    // radius of 46.
    cairo_move_to(cr, 99, 390);
    cairo_line_to(cr, 191, 390);
    cairo_move_to(cr, 145, 344);
    cairo_line_to(cr, 145, 436);
    Outline(cr, 2.2);
    // The sign hangs from a bracket.
    cairo_move_to(cr, 260, 330);
    cairo_line_to(cr, 300, 330);
    Outline(cr, 3);
    cairo_save(cr);
    cairo_translate(cr, 292, 362);
    EllipsePath(cr, 0, 0, 26, 20);
    FillShaded(cr, Hex(0xE0B888), 0, 0, 26, true);
    Outline(cr, 2.2);
    const Rgb dabs[] = {Hex(0xF08A8A), Hex(0x8AC0F0), Hex(0xF4D070), Hex(0x90D090)};
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, -13 + i * 8.5, -6 + (i % 2) * 5, 4, 0, 2 * M_PI);
        SetColor(cr, dabs[i]);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The cord runs from the bracket at 330 to 342, the top of the palette, whose centre is at 362
    // and whose half height is 20.
    cairo_move_to(cr, 292, 330);
    cairo_line_to(cr, 292, 342);
    Outline(cr, 1.4);
}

// The instrument shop: striped awning and a lyre sign.
void Shop(cairo_t* cr, Rng& rng, const Light& light) {
    const HouseStyle s{Hex(0xF4E2C8), Hex(0xC0604E), Glass(light), light.windowGlow};
    DrawHouse(cr, 770, 540, 230, 240, 100, s, rng);
    // Awning.
    for (int i = 0; i < 8; ++i) {
        // Eight stripes of 29 make 232, just over the front's width of 230. Both lower corners are
        // shifted 4 to the right, so neighbouring stripes still share an edge, and each hem sags
        // below 476.
        cairo_move_to(cr, 770 + i * 29, 440);
        cairo_line_to(cr, 770 + (i + 1) * 29, 440);
        cairo_line_to(cr, 770 + (i + 1) * 29 + 4, 476);
        cairo_curve_to(cr, 770 + i * 29 + 22, 484, 770 + i * 29 + 10, 484, 770 + i * 29 + 4, 476);
        cairo_close_path(cr);
        SetColor(cr, i % 2 ? Hex(0xF8F0E4) : Hex(0x6AA8C8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.6);
    }
    cairo_move_to(cr, 1000, 300);
    cairo_line_to(cr, 960, 300);
    Outline(cr, 3);
    cairo_save(cr);
    cairo_translate(cr, 968, 304);
    RoundedRectPath(cr, -26, 6, 52, 56, 10);
    FillShaded(cr, Hex(0x5A78A8), 0, 30, 30, true);
    Outline(cr, 2.2);
    cairo_restore(cr);
    // A lyre painted on the sign.
    cairo_save(cr);
    // The origin is the foot of the lyre. Its arms rise 36 from here to y 318, which keeps it on
    // the board that spans 310 to 366.
    cairo_translate(cr, 968, 354);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 4, 0);
        cairo_curve_to(cr, side * 20, -2, side * 20, -26, side * 10, -36);
    }
    cairo_move_to(cr, -12, -32);
    cairo_line_to(cr, 12, -32);
    // Arms and crossbar form one path that is stroked twice. The true keeps it for the gold stroke
    // of 2.6 over the dark one of 5, leaving a rim of 1.2 on each side.
    Outline(cr, 5, true);
    SetColor(cr, Hex(0xF4CC60));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    SetColor(cr, Hex(0xFFF4C8));
    cairo_set_line_width(cr, 1);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, k * 4, -2);
        cairo_line_to(cr, k * 4, -31);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // Instruments in the display window.
    RoundedRectPath(cr, 800, 490, 90, 46, 6);
    SetColor(cr, light.windowGlow > 0.3 ? Hex(0xFFE8B8) : Hex(0xC8E0F0));
    cairo_fill_preserve(cr);
    Outline(cr, 2.2);
    for (int i = 0; i < 4; ++i) {
        // The odd pipes start 6 lower and are 6 shorter, so all four stand on the same line at
        // 532.
        cairo_rectangle(cr, 812 + i * 9, 498 + (i % 2) * 6, 6, 34 - (i % 2) * 6);
        SetColor(cr, Hex(0xE8C060));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
    cairo_move_to(cr, 856, 528);
    cairo_line_to(cr, 884, 500);
    Outline(cr, 4);
}

// The guide's star pavilion in the middle of the square: a deep night-blue cloth strewn with faint
// stars under a scalloped valance. The town's windows open over it, so their light text always
// has a dark ground, and the status screen's mint panel stays dark enough for its cyan.
constexpr double kLeft = 366, kRight = 864, kTop = 204, kBottom = 550;  // the pavilion's cloth

// Paints the posts first and the cloth with its folds and stars next, then the curtains, valance
// and hem, which cover the cloth's edges.
void Pavilion(cairo_t* cr, Rng& rng) {
    // Posts.
    for (double px : {352.0, 864.0}) {
        // The posts are 14 wide and placed by number: the left one ends at kLeft and the right one
        // begins at kRight. Their feet reach 552, level with the bottom of the hem.
        cairo_rectangle(cr, px, 176, 14, kBottom - 176 + 2);
        FillVertical(cr, Hex(0x5A3E4E), Hex(0x3A2636), 176, kBottom, true);
        Outline(cr, 1.8);
        StarPath(cr, px + 7, 170, 11, 4.6);
        SetColor(cr, Hex(0xF4D070));
        cairo_fill_preserve(cr);
        Outline(cr, 1.6);
    }
    // The cloth, darkest where the status screen shows its numbers.
    cairo_rectangle(cr, kLeft, kTop - 6, kRight - kLeft, kBottom - kTop + 6);
    FillVertical(cr, Hex(0x0E0C2C), Hex(0x030210), kTop, kBottom);
    // Soft vertical folds.
    for (int i = 0; i < 9; ++i) {
        const double fx = kLeft + 20 + i * 56;
        cairo_rectangle(cr, fx, kTop, 10, kBottom - kTop);
        SetColor(cr, Hex(0x2A2660), 0.12);
        cairo_fill(cr);
    }
    // Faint stars sewn into the cloth.
    for (int i = 0; i < 46; ++i) {
        // The margin of 8 keeps even the largest star on the cloth. Each star takes four draws
        // from rng, so another count also rearranges the flower boxes and the falling stars
        // painted later by Town.
        const double sx = rng.Range(kLeft + 8, kRight - 8), sy = rng.Range(kTop + 8, kBottom - 8);
        cairo_arc(cr, sx, sy, rng.Range(0.8, 1.6), 0, 2 * M_PI);
        SetColor(cr, Hex(0xB8C0F0), rng.Range(0.18, 0.35));
        cairo_fill(cr);
    }
    // Curtains gathered at both sides.
    for (int side = 0; side < 2; ++side) {
        // dir mirrors the curve so that both curtains bulge inwards. Their lower corners end at
        // 384 on the left and 846 on the right.
        const double x0 = side ? kRight : kLeft, dir = side ? -1 : 1;
        cairo_move_to(cr, x0, kTop - 4);
        cairo_curve_to(cr, x0 + dir * 34, kTop + 60, x0 + dir * 6, kTop + 200, x0 + dir * 18, kBottom);
        cairo_line_to(cr, x0, kBottom);
        cairo_close_path(cr);
        FillVertical(cr, Hex(0x3A2C7A), Hex(0x1C1646), kTop, kBottom, true);
        Outline(cr, 1.6);
    }
    // The valance: a scalloped band with a gold edge and small stars.
    cairo_move_to(cr, kLeft - 14, 178);
    cairo_line_to(cr, kRight + 14, 178);
    const int scallops = 14;
    // The band runs from 352 to 878, the outer sides of the two posts, so each scallop is 526 /
    // 14, about 37.6 wide.
    const double step = (kRight + 14 - (kLeft - 14)) / scallops;
    // The top edge was drawn from left to right, so the scallops run back from right to left. The
    // outline then goes round once without crossing itself, and closing the path adds the left
    // side.
    for (int i = scallops; i > 0; --i) {
        const double x1 = kLeft - 14 + i * step, x0 = x1 - step;
        cairo_line_to(cr, x1, 196);
        cairo_curve_to(cr, x1 - step * 0.2, 208, x0 + step * 0.2, 208, x0, 196);
    }
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x3A4C9A), Hex(0x26306A), 178, 206, true);
    Outline(cr, 2);
    cairo_move_to(cr, kLeft - 14, 180);
    cairo_line_to(cr, kRight + 14, 180);
    SetColor(cr, Hex(0xE8C060));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    for (int i = 0; i < scallops; ++i) {
        StarPath(cr, kLeft - 14 + (i + 0.5) * step, 191, 4.2, 1.8);
        SetColor(cr, Hex(0xF4D880));
        cairo_fill(cr);
    }
    // A hem along the ground.
    cairo_rectangle(cr, kLeft, kBottom - 4, kRight - kLeft, 6);
    SetColor(cr, Hex(0x26306A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
}

void Town(Canvas& canvas, const Light& light) {
    cairo_t* cr = canvas.cr();
    // A fixed seed for each lighting keeps the jitter repeatable from run to run.
    Rng rng(light.dawn ? 808 : 101);
    if (light.dawn) {
        const SkyStop sky[] = {{0, Hex(0x4A4C8E)}, {0.35, Hex(0x9A7AB8)}, {0.65, Hex(0xF4A8A8)}, {1, Hex(0xFFDC9A)}};
        // The last argument is the number of entries in sky and has to follow the array, here 4
        // and in the day branch 3.
        DrawSky(cr, 1024, 0, 420, sky, 4);
        DrawStarField(cr, {0, 0, 1024, 150}, 70, rng);
        Glow(cr, 512, 330, 380, Hex(0xFFE8B0), 0.75);
        cairo_arc(cr, 512, 330, 70, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF0C0));
        cairo_fill(cr);
        // Sun rays.
        for (int i = 0; i < 16; ++i) {
            // Sixteen rays fan over the upper half circle, 12 degrees apart, because y grows
            // downwards and these angles have a negative sine. Their length of 900 carries them
            // past the upper corners, which are about 609 from the sun.
            const double a = M_PI + i * M_PI / 15;
            cairo_move_to(cr, 512, 330);
            cairo_line_to(cr, 512 + 900 * std::cos(a - 0.03), 330 + 900 * std::sin(a - 0.03));
            cairo_line_to(cr, 512 + 900 * std::cos(a + 0.03), 330 + 900 * std::sin(a + 0.03));
            cairo_close_path(cr);
        }
        SetColor(cr, Hex(0xFFF4D8), 0.16);
        cairo_fill(cr);
    } else {
        const SkyStop sky[] = {{0, Hex(0x7EA8DC)}, {0.6, Hex(0xB8D4EC)}, {1, Hex(0xFAE0B8)}};
        DrawSky(cr, 1024, 0, 420, sky, 3);
        Glow(cr, 860, 90, 160, Hex(0xFFF4D0), 0.8);
        cairo_arc(cr, 860, 90, 44, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF2C8));
        cairo_fill(cr);
    }
    // Clouds.
    for (int i = 0; i < 6; ++i) {
        const double x = 80 + i * 180 + rng.Range(-30, 30), y = rng.Range(60, 200);
        for (int k = 0; k < 4; ++k) {
            // The four puffs are gathered into one path and filled once. Filled one by one, the
            // translucent colour would build up where they overlap.
            WobblyEllipsePath(cr, x + k * 34 - 50, y - (k % 2) * 12, 40, 24, rng, 3);
        }
        SetColor(cr, light.dawn ? Hex(0xFCD8D0) : Hex(0xFCFAF4), light.dawn ? 0.8 : 0.92);
        cairo_fill(cr);
    }
    if (light.dawn) {
        for (int i = 0; i < 7; ++i) {
            const double x = 160 + i * 50 + rng.Range(-10, 10), y = 150 + rng.Range(-30, 30);
            cairo_move_to(cr, x - 9, y);
            cairo_curve_to(cr, x - 5, y - 6, x - 2, y - 5, x, y);
            cairo_curve_to(cr, x + 2, y - 5, x + 5, y - 6, x + 9, y);
            Outline(cr, 2.2, false, Hex(0x5A4A6A));
        }
    }
    // Distant hills and roofs.
    DrawHills(cr, -10, 1034, 380, 24, 560, light.dawn ? Hex(0xB890B8) : Hex(0x9CC49A),
              light.dawn ? Hex(0x9A7AA8) : Hex(0x7AAA84), rng);
    double x = -20;
    // The distant windows glow at 0.6 of the near ones, 0.48 at dawn, yet their panes keep the
    // full lit colour because Glass gets the unscaled light.
    const HouseStyle far{light.dawn ? Hex(0xD8B8C8) : Hex(0xE6D8C4), light.dawn ? Hex(0xA07898) : Hex(0xB87A6A),
                         Glass(light), light.windowGlow * 0.6};
    // Starts left of the picture and stops beyond its right side, so the row has no bare ends.
    // Each step is 58 to 110 wide, which gives ten to nineteen houses.
    while (x < 1040) {
        const double w = rng.Range(50, 80);
        DrawHouse(cr, x, 470, w, rng.Range(60, 110), rng.Range(30, 45), far, rng);
        x += w + rng.Range(8, 30);
    }
    // The clock tower at the back of the square.
    DrawTower(cr, 512, 500, 80, 230,
              {light.dawn ? Hex(0xE8C8C8) : Hex(0xF0DCC0), Hex(0x5A78B8), Hex(0xFFE8B0), 0.6});
    // The guide's house at the far right back, a bakery at the left back.
    DrawHouse(cr, 600, 520, 150, 200, 80,
              {Hex(0xE8D0E0), Hex(0x7A6AB0), Glass(light), light.windowGlow}, rng);
    DrawHouse(cr, 280, 520, 150, 180, 80,
              {Hex(0xF4E6C4), Hex(0x5E9A7A), Glass(light), light.windowGlow}, rng);
    Atelier(cr, rng, light);
    Shop(cr, rng, light);
    // The paving comes after the houses and covers whatever reaches below 520, so their fronts
    // meet the square in one straight line.
    Cobbles(cr, rng, light);
    Bunting(cr, 372, 132, 858, 132, rng);
    Pavilion(cr, rng);
    Fountain(cr, light);
    LampPost(cr, 170, 600, light);
    LampPost(cr, 860, 600, light);
    // Flower boxes along the front.
    for (int i = 0; i < 10; ++i) {
        // Five boxes stand from 30 to 206 and five from 780 to 964, which leaves the middle free
        // for the fountain.
        const double fx = i < 5 ? 30 + i * 44 : 780 + (i - 5) * 46, fy = 548;
        WobblyEllipsePath(cr, fx, fy, 16, 11, rng, 1.5);
        FillShaded(cr, Hex(0x6AAA6A), fx, fy, 16, true);
        Outline(cr, 1.6);
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, fx - 8 + k * 8, fy - 6 + (k % 2) * 4, 3.6, 0, 2 * M_PI);
            SetColor(cr, k % 2 ? Hex(0xF8B4C8) : Hex(0xFFF0A0));
            cairo_fill_preserve(cr);
            Outline(cr, 1);
        }
    }
    if (light.dawn) {
        // Stars given back drift down over the square.
        for (int i = 0; i < 24; ++i)
            Twinkle(cr, rng.Range(40, 984), rng.Range(180, 560), rng.Range(4, 10), Hex(0xFFF4C8), 0.9);
    }
    // The warm wash leaves the pavilion's cloth out: it would lift the dark under the windows.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 1024, 768);
    // With the even-odd rule, points inside both rectangles count as outside, so the clip is the
    // whole picture minus the cloth. The hole ends 4 above kBottom, where the hem begins, so the
    // hem is tinted with the rest.
    cairo_rectangle(cr, kLeft, kTop, kRight - kLeft, kBottom - kTop - 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, light.tint.r, light.tint.g, light.tint.b, light.tintAlpha);
    cairo_paint(cr);
    cairo_restore(cr);
    // The top left stays a little darker, where the hub shows its numbers.
    cairo_pattern_t* v = cairo_pattern_create_radial(190, 180, 40, 190, 180, 360);
    // Both stops have the same colour and differ only in alpha, so the shade fades out cleanly at
    // radius 360 and adds nothing beyond it.
    cairo_pattern_add_color_stop_rgba(v, 0, 0.1, 0.08, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.1, 0.08, 0.2, 0.0);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

}  // namespace

// The values follow the field order of Light: dawn, tint, tintAlpha, windowGlow.
void DrawTownDay(Canvas& canvas) { Town(canvas, {false, Hex(0xFFD8A0), 0.08, 0.0}); }

void DrawTownDawn(Canvas& canvas) { Town(canvas, {true, Hex(0xF8B0C0), 0.12, 0.8}); }

}  // namespace assetgen
