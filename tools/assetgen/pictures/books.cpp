/*
 * Paints the storybook covers, each as a whole or a damaged page, chosen by a book number that
 * indexes the titles, illustrations and damage table alike. A cover is built on its own square
 * canvas: the illustration first, then the frame and title over it, and Mount copies the result
 * through a rounded clip onto the caller's canvas. The damaged variant ages the finished cover
 * before mounting, then cuts holes in the mounted page. Drawing runs back to front, so the order
 * of calls decides what hides what. Random details come from generators seeded from the book
 * number, and adding or removing a draw shifts each later detail that shares the generator.
 */
#include "books.h"

#include <cmath>

#include "paint.h"
#include "poet.h"
#include "scenery.h"

namespace assetgen {

namespace {

// The illustrations also use 512, 256 and other fixed coordinates directly, so changing this value
// alone would not rescale them.
constexpr int kSize = 512;
// The page runs from 6 to 506 on both axes. The outer 6 pixels of a cover are cut away by Mount.
constexpr double kMargin = 6;
constexpr double kCorner = 22;

// The order must match kIllustrations and kDamage, since one book number indexes all three. The
// strings go to cairo's text functions, which expect UTF-8, so the source must stay in that
// encoding.
const char* const kTitles[9] = {
    "『ブリキのロップ』", "『カカシを愛する鳥』", "『夢の散歩』", "『詩人と街』", "『エルドラド』",
    "『星と彼』",       "『流れ星』",         "『星の花』",   "『秘密の森』",
};

// Covers the whole square, corners included, so an illustration calls it before anything else.
void Background(cairo_t* cr, Rgb top, Rgb bottom) {
    cairo_rectangle(cr, 0, 0, kSize, kSize);
    FillVertical(cr, top, bottom, 0, kSize);
}

// The top edge is a sine 8 pixels high either way around y, sampled every 16 pixels; 32 steps of
// 16 land exactly on 512. The gradient starts at y - 8, the highest point the edge can reach.
void Grass(cairo_t* cr, double y, Rgb base, Rng& rng) {
    cairo_move_to(cr, 0, kSize);
    cairo_line_to(cr, 0, y);
    for (double x = 0; x <= kSize; x += 16) cairo_line_to(cr, x, y + std::sin(x * 0.02) * 8);
    cairo_line_to(cr, kSize, kSize);
    cairo_close_path(cr);
    FillVertical(cr, Lighter(base, 0.15), Darker(base, 0.2), y - 8, kSize, true);
    Outline(cr, 2.5);
    SetColor(cr, Darker(base, 0.25));
    cairo_set_line_width(cr, 1.6);
    // All 90 blades go into one path and are stroked once after the loop. Roots start 14 pixels
    // below y, which keeps them under the wave's lowest point at y + 8.
    for (int i = 0; i < 90; ++i) {
        const double x = rng.Range(0, kSize), yy = rng.Range(y + 14, kSize - 4);
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x + rng.Range(-4, 4), yy - rng.Range(6, 12));
    }
    cairo_stroke(cr);
}

// Five circles sit 72 degrees apart at distance r. Neighbouring centres are about 1.18r apart and
// each radius is 0.75r, so the petals overlap. With r = 8 the flower reaches 14 pixels from its
// centre. The yellow disc comes last to cover the middle.
void Flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        EllipsePath(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75, r * 0.75);
    }
    SetColor(cr, petal);
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    cairo_arc(cr, x, y, r * 0.55, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFD860));
    cairo_fill_preserve(cr);
    Outline(cr, 1.0);
}

// The x range keeps the centres 30 pixels from the side edges; the caller chooses the vertical
// band.
void Sparkles(cairo_t* cr, Rng& rng, int count, double y0, double y1, Rgb c) {
    for (int i = 0; i < count; ++i)
        Twinkle(cr, rng.Range(30, kSize - 30), rng.Range(y0, y1), rng.Range(3, 9), c, rng.Range(0.6, 1.0));
}

// The path starts at the bottom tip, rises round the left lobe to the notch and returns by the
// mirrored right lobe. For s = 10 at y = 168 the tip is at 178 and the notch at 164.5.
void Heart(cairo_t* cr, double x, double y, double s, Rgb c) {
    cairo_move_to(cr, x, y + s);
    cairo_curve_to(cr, x - s * 1.4, y, x - s, y - s * 1.1, x, y - s * 0.35);
    cairo_curve_to(cr, x + s, y - s * 1.1, x + s * 1.4, y, x, y + s);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
}

// 0: a tin rabbit with drooping ears and a wind-up key, in a spring meadow.
void TinRabbit(cairo_t* cr, Rng& rng) {
    Background(cr, Hex(0xBFE3F2), Hex(0xEAF4E0));
    for (int i = 0; i < 3; ++i) {
        // The clouds sit at x = 80, 250 and 420, with the middle one 30 pixels lower.
        WobblyEllipsePath(cr, 80 + i * 170, 150 + (i % 2) * 30, 60, 24, rng, 4);
        SetColor(cr, Hex(0xFBFCFF), 0.9);
        cairo_fill(cr);
    }
    Grass(cr, 380, Hex(0x8CC878), rng);
    for (int i = 0; i < 14; ++i)
        Flower(cr, rng.Range(30, 480), rng.Range(410, 490), rng.Range(5, 9),
               i % 2 ? Hex(0xF8B4C8) : Hex(0xFFF0A0));
    // The key behind the back.
    cairo_rectangle(cr, 318, 300, 40, 10);
    // The shaft is painted before the body so that its left end can disappear behind it.
    SetColor(cr, Hex(0xC8A050));
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    EllipsePath(cr, 372, 290, 16, 12);
    EllipsePath(cr, 372, 320, 16, 12);
    FillShaded(cr, Hex(0xE8C060), 372, 305, 20, true);
    Outline(cr, 2.5);
    // Body, head, drooping ears: polished tin.
    const Rgb tin = Hex(0xB8C4D4);
    // The body ellipse reaches x = 342 at its widest and the shaft starts at 318, so painting the
    // body now makes the key appear to come out of the back.
    EllipsePath(cr, 260, 330, 82, 68);
    FillShaded(cr, tin, 250, 320, 80, true);
    Outline(cr, 3);
    // Seven rivets run from x = 190 to 328, inside the body's span of 178 to 342, with a small
    // sine offset to follow the curve of the tin.
    for (int i = 0; i < 7; ++i) {
        cairo_arc(cr, 190 + i * 23, 330 + std::sin(i * 0.5) * 4, 3.2, 0, 2 * M_PI);
        SetColor(cr, Hex(0x7A8498));
        cairo_fill(cr);
    }
    // The loop runs with side = -1 and then 1, which mirrors each offset about the head's centre
    // at x = 210: an offset of 26 gives 184 and 236. The ear roots lie inside the head circle, so
    // the head painted afterwards hides the joins.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 210 + side * 26, 200);
        cairo_curve_to(cr, 210 + side * 90, 190, 210 + side * 96, 280, 210 + side * 70, 320);
        cairo_curve_to(cr, 210 + side * 58, 300, 210 + side * 50, 240, 210 + side * 10, 215);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0xAAB6C8), 210 + side * 60, 250, 60, true);
        Outline(cr, 3);
    }
    cairo_arc(cr, 210, 235, 62, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xC8D2E0), 200, 225, 62, true);
    Outline(cr, 3);
    // Seam and a coral scarf.
    cairo_move_to(cr, 150, 238);
    cairo_curve_to(cr, 180, 226, 240, 226, 272, 238);
    Outline(cr, 2);
    // The scarf follows the head because it has to overlap the chin, which ends at y = 297.
    cairo_move_to(cr, 160, 292);
    cairo_curve_to(cr, 200, 308, 240, 308, 268, 290);
    cairo_line_to(cr, 272, 306);
    cairo_curve_to(cr, 240, 322, 200, 322, 158, 306);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF08870));
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 210 + side * 24, 240, 9, 0, 2 * M_PI);
        SetColor(cr, Hex(0x2E2A44));
        cairo_fill(cr);
        // The highlights are not mirrored: 213 instead of 210 moves both 3 pixels to the right of
        // their eyes, so the two eyes seem lit from the same direction.
        cairo_arc(cr, 213 + side * 24, 236, 3, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF8F8FF));
        cairo_fill(cr);
    }
    EllipsePath(cr, 210, 262, 7, 5);
    SetColor(cr, Hex(0xE89AA8));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // Feet.
    for (int side = -1; side <= 1; side += 2) {
        EllipsePath(cr, 250 + side * 45, 398, 30, 14);
        FillShaded(cr, tin, 250 + side * 45, 396, 28, true);
        Outline(cr, 3);
    }
    // Shine on the tin.
    EllipsePath(cr, 190, 205, 16, 8);
    SetColor(cr, Hex(0xF4F8FF), 0.85);
    cairo_fill(cr);
    Sparkles(cr, rng, 5, 120, 300, Hex(0xFFFCE8));
}

// 1: a little bird in love with a scarecrow in the evening wheat.
void ScarecrowBird(cairo_t* cr, Rng& rng) {
    // The scene is layered from the sky through the wheat to the scarecrow, and the bird and
    // hearts end up in front.
    Background(cr, Hex(0xF6B88A), Hex(0xFCE6B0));
    Glow(cr, 380, 330, 120, Hex(0xFFF0C0), 0.7);
    // Wheat field.
    cairo_rectangle(cr, 0, 360, kSize, 152);
    FillVertical(cr, Hex(0xE8B85A), Hex(0xC08A3A), 360, kSize);
    SetColor(cr, Hex(0x9A6A2A));
    cairo_set_line_width(cr, 1.8);
    // Each stalk is finished with its ear before the next begins, so later stalks overlap earlier
    // ones. The stalk ends at (x + 5, y), where the ear's ellipse covers the tip.
    for (int i = 0; i < 70; ++i) {
        const double x = rng.Range(0, kSize), y = rng.Range(360, 500);
        cairo_move_to(cr, x, y + 20);
        cairo_curve_to(cr, x, y + 10, x + 2, y + 4, x + 5, y);
        cairo_stroke(cr);
        EllipsePath(cr, x + 5, y - 4, 3, 6);
        SetColor(cr, Hex(0xF4CC70));
        cairo_fill_preserve(cr);
        Outline(cr, 1.0);
        // Filling the ear changed the source colour, so the stalk brown is put back here. Without
        // this, stalks after the first would not be drawn in brown.
        SetColor(cr, Hex(0x9A6A2A));
    }
    // The scarecrow: pole, coat with patches, straw hat.
    cairo_rectangle(cr, 244, 230, 14, 250);
    SetColor(cr, Hex(0x8A6040));
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    cairo_rectangle(cr, 110, 250, 290, 14);
    SetColor(cr, Hex(0x8A6040));
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    // The coat goes over both poles, leaving the ends of the crossbar visible as arms and the
    // lower part of the upright as the stand.
    cairo_move_to(cr, 190, 245);
    cairo_line_to(cr, 312, 245);
    cairo_line_to(cr, 326, 380);
    cairo_line_to(cr, 176, 380);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x6E8ABE), 250, 300, 90, true);
    Outline(cr, 3);
    RoundedRectPath(cr, 206, 300, 30, 28, 4);
    SetColor(cr, Hex(0xE8A070));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    RoundedRectPath(cr, 276, 330, 26, 24, 4);
    SetColor(cr, Hex(0xA8C86A));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // Straw tufts at the sleeves.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 4; ++k) {
            // The tufts start at x = 101 and 401, just beyond the crossbar's ends at 110 and 400.
            // Four straws fan out from one point: on the right, k = 0 runs from (401, 257) to
            // (417, 250) and k = 3 ends at y = 268.
            const double x = 251 + side * 150;
            cairo_move_to(cr, x, 257);
            cairo_line_to(cr, x + side * 16, 250 + k * 6);
            Outline(cr, 2.2, false, Hex(0xB88A30));
        }
    cairo_arc(cr, 251, 205, 44, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xF4E2B8), 245, 200, 44, true);
    Outline(cr, 3);
    // Stitched smile and button eyes.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 251 + side * 16, 200, 6, 0, 2 * M_PI);
        SetColor(cr, Hex(0x3A3050));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 232, 222);
    cairo_curve_to(cr, 242, 232, 260, 232, 270, 222);
    Outline(cr, 2.2);
    // Five stitches from x = 236 to 266 are collected in one path, and the Outline after the loop
    // strokes them together.
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 236 + i * 7.5, 224);
        cairo_line_to(cr, 236 + i * 7.5, 232);
    }
    Outline(cr, 1.4);
    // The brim is painted after the head so that it covers the forehead, and before the crown,
    // whose base then hides the middle of the brim.
    EllipsePath(cr, 251, 170, 80, 16);
    FillShaded(cr, Hex(0xE8C060), 251, 165, 80, true);
    Outline(cr, 3);
    cairo_move_to(cr, 211, 168);
    cairo_curve_to(cr, 211, 118, 291, 118, 291, 168);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xEDCA6E), 245, 140, 40, true);
    Outline(cr, 3);
    cairo_rectangle(cr, 213, 152, 76, 10);
    SetColor(cr, Hex(0xC05A60));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // The bird on his arm, and hearts.
    cairo_save(cr);
    // The bird is drawn around its own body centre, which this moves to (356, 222). The matching
    // restore must come before the hearts, because they use page coordinates again.
    cairo_translate(cr, 356, 222);
    EllipsePath(cr, 0, 0, 20, 16);
    FillShaded(cr, Hex(0x70B0E8), -4, -4, 18, true);
    Outline(cr, 2.5);
    EllipsePath(cr, 4, 6, 10, 7);
    SetColor(cr, Hex(0xFBEEDC));
    cairo_fill(cr);
    cairo_move_to(cr, -18, -2);
    cairo_line_to(cr, -32, -10);
    cairo_line_to(cr, -30, 4);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x5A98D8));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // The path holds two separate strokes, a short one by the head and the curve of the folded
    // wing; each move_to starts a new piece without a joining line.
    cairo_move_to(cr, -20, -8);
    cairo_line_to(cr, -16, -12);
    cairo_move_to(cr, -6, -4);
    cairo_curve_to(cr, -8, 4, -2, 8, 6, 6);
    Outline(cr, 2);
    cairo_move_to(cr, -18, -4);
    cairo_line_to(cr, -24, -2);
    cairo_line_to(cr, -18, 1);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF0B050));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    cairo_arc(cr, -8, -5, 3, 0, 2 * M_PI);
    SetColor(cr, Hex(0x2E2A44));
    cairo_fill(cr);
    cairo_restore(cr);
    // The hearts shrink from 10 to 7 to 5 and grow paler as they rise, so they seem to drift away.
    Heart(cr, 318, 168, 10, Hex(0xF27A8E));
    Heart(cr, 300, 138, 7, Hex(0xF59AAA));
    Heart(cr, 330, 120, 5, Hex(0xF8B4C0));
    (void)rng;
}

// 2: a child in a nightcap walks a path of clouds towards the moon.
void DreamWalk(cairo_t* cr, Rng& rng) {
    Background(cr, Hex(0x2A2A6A), Hex(0x8A78C8));
    DrawStarField(cr, {20, 90, 472, 300}, 110, rng);
    DrawCrescent(cr, 380, 150, 50, Hex(0xFBEAB0));
    // Stepping clouds rising to the moon.
    for (int i = 0; i < 6; ++i) {
        // Each step moves 62 right and 48 up while r shrinks by 2.5, which makes the path recede.
        // Cloud 0 is at (60, 440) with r = 30, and cloud 5 at (370, 200) with r = 17.5.
        const double x = 60 + i * 62, y = 440 - i * 48, r = 30 - i * 2.5;
        WobblyEllipsePath(cr, x, y, r * 1.6, r * 0.6, rng, 2);
        FillShaded(cr, Hex(0xF2EEFF), x, y, r * 1.4, true);
        Outline(cr, 2.2);
    }
    // The child in pyjamas with a candle.
    cairo_save(cr);
    // The child's x of 184 is that of cloud 2, since 60 + 2 * 62 = 184, so a change to the cloud
    // spacing needs a matching change here.
    cairo_translate(cr, 184, 292);
    cairo_move_to(cr, -20, 0);
    cairo_line_to(cr, 20, 0);
    cairo_line_to(cr, 26, 70);
    cairo_line_to(cr, -26, 70);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xA8D0F0), 0, 30, 40, true);
    Outline(cr, 2.5);
    SetColor(cr, Hex(0xF8F4FF));
    // The dots cycle through x = -12, 0 and 12 while y goes down by 11, from 15 to 59, which keeps
    // them within the 70-pixel gown.
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, -12 + (i % 3) * 12, 15 + i * 11, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_arc(cr, 0, -22, 24, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xFCE4CE), -4, -26, 24, true);
    Outline(cr, 2.5);
    // The cap is painted over the head, and its tip runs out to the right, where the pompom then
    // covers the end.
    cairo_move_to(cr, -24, -28);
    cairo_curve_to(cr, -20, -60, 30, -70, 52, -36);
    cairo_line_to(cr, 22, -38);
    cairo_curve_to(cr, 10, -44, -10, -42, -24, -28);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xF0A0B8), 10, -50, 30, true);
    Outline(cr, 2.5);
    cairo_arc(cr, 54, -34, 8, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFF6E8));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 8 - 4, -20);
        cairo_curve_to(cr, side * 8 - 2, -17, side * 8 + 2, -17, side * 8 + 4, -20);
        Outline(cr, 2);
    }
    EllipsePath(cr, 0, -10, 4, 2.5);
    SetColor(cr, Hex(0xE88A9A));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        EllipsePath(cr, side * 12, 74, 12, 6);
        SetColor(cr, Hex(0xF4D0A8));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
    }
    cairo_rectangle(cr, 26, 10, 8, 22);
    SetColor(cr, Hex(0xFFF4D8));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // The glow lies under the flame but over the candle and the clothes, so its light appears to
    // fall on them.
    Glow(cr, 30, 0, 30, Hex(0xFFE0A0), 0.8);
    EllipsePath(cr, 30, 2, 4, 8);
    SetColor(cr, Hex(0xFFD070));
    cairo_fill(cr);
    cairo_restore(cr);
    // A trail of footprints in sparkles.
    for (int i = 0; i < 6; ++i) Twinkle(cr, 80 + i * 20, 420 - i * 18, 5, Hex(0xFFF2D0), 0.9);
}

// 3: the poet with his lyre over the town.
void PoetAndTown(cairo_t* cr, Rng& rng) {
    Background(cr, Hex(0x3A4A8E), Hex(0xF4B090));
    DrawStarField(cr, {20, 90, 472, 180}, 60, rng);
    const HouseStyle s[] = {{Hex(0xE8D0B0), Hex(0xB8586A), Hex(0xFFE08A), 0.8},
                            {Hex(0xD8C0D8), Hex(0x5A78B8), Hex(0xFFE08A), 0.8}};
    // The row starts left of the page and ends when x passes the right edge, so houses may be cut
    // off at both sides. Each pass advances by 76 to 116 pixels, which gives five to seven houses
    // and makes sure the loop ends.
    double x = -10;
    int i = 0;
    while (x < kSize) {
        const double w = rng.Range(70, 100);
        DrawHouse(cr, x, 520, w, rng.Range(90, 140), rng.Range(40, 60), s[i++ % 2], rng);
        x += w + rng.Range(6, 16);
    }
    Glow(cr, 256, 250, 170, Hex(0xFFF0C8), 0.5);
    cairo_save(cr);
    // This puts the poet's local point (32, 32) at (256, 236): the shift is 256 - 134.4 = 121.6,
    // and 32 scaled by 4.2 adds 134.4 back. The translation has to precede the scale, or the shift
    // itself would be multiplied by 4.2.
    cairo_translate(cr, 256 - 32 * 4.2, 236 - 32 * 4.2);
    cairo_scale(cr, 4.2, 4.2);
    DrawPoet(cr, {PoetView::Front, true, false, false, 0.0});
    cairo_restore(cr);
    // Notes drifting from the lyre.
    for (int k = 0; k < 5; ++k) {
        // The five notes climb from (350, 300) to (454, 156). Head and stem share one path, so
        // they get the same fill and a single Outline call.
        const double nx = 350 + k * 26, ny = 300 - k * 36;
        EllipsePath(cr, nx, ny, 8, 6);
        cairo_rectangle(cr, nx + 5, ny - 28, 3, 28);
        SetColor(cr, Hex(0xFFF4D0));
        cairo_fill_preserve(cr);
        Outline(cr, 1.8);
    }
}

// 4: the golden city on its mountain.
void GoldenCity(cairo_t* cr, Rng& rng) {
    Background(cr, Hex(0xF8D890), Hex(0xF4A070));
    cairo_save(cr);
    for (int i = 0; i < 14; ++i) {
        // The 14 rays cover the half circle from -pi to 0, which is the upper half because y grows
        // downwards. They are about 0.24 radians apart and 0.1 wide, so gaps remain. A length of
        // 600 takes them past the top corners, about 351 away.
        const double a = -M_PI + i * M_PI / 13;
        cairo_move_to(cr, 256, 240);
        cairo_line_to(cr, 256 + 600 * std::cos(a - 0.05), 240 + 600 * std::sin(a - 0.05));
        cairo_line_to(cr, 256 + 600 * std::cos(a + 0.05), 240 + 600 * std::sin(a + 0.05));
        cairo_close_path(cr);
    }
    // All rays are filled in one go, so the 0.45 opacity does not build up where they meet.
    SetColor(cr, Hex(0xFFF4C8), 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    Glow(cr, 256, 240, 150, Hex(0xFFF8D8), 0.8);
    DrawHills(cr, 0, kSize, 400, 20, kSize, Hex(0xB88A5A), Hex(0x8A5A3A), rng);
    // The mountain and the city's domes and towers.
    cairo_move_to(cr, 60, 420);
    cairo_curve_to(cr, 150, 330, 200, 300, 256, 300);
    cairo_curve_to(cr, 312, 300, 362, 330, 452, 420);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xD8A868), Hex(0xA87848), 300, 420, true);
    Outline(cr, 2.5);
    const Rgb gold = Hex(0xF2C850);
    // Each row is centre x, base y and height, mirrored about x = 256. The tower at 150 has its
    // base at 330 and a height of 90, so its wall starts at y = 240.
    const double towers[][3] = {{150, 330, 90}, {200, 300, 140}, {256, 290, 190}, {312, 300, 140}, {362, 330, 90}};
    for (const auto& t : towers) {
        const double w = 38;
        cairo_rectangle(cr, t[0] - w / 2, t[1] - t[2], w, t[2]);
        FillVertical(cr, Lighter(gold, 0.3), Darker(gold, 0.2), t[1] - t[2], t[1], true);
        Outline(cr, 2.5);
        // cairo_arc runs towards increasing angles, so an end of 0 is taken as 2 * pi and the arc
        // passes over the top. With the downward y axis this gives a dome; swapping the angles
        // would give a bowl.
        cairo_arc(cr, t[0], t[1] - t[2], w / 2 + 2, M_PI, 0);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0xFFE080), t[0], t[1] - t[2] - 8, w / 2, true);
        Outline(cr, 2.5);
        // The spike starts where the dome ends, at radius w / 2 + 2 = 21. For a wall top at 240 it
        // runs from 219 to 199, and the star is centred at 195, over its tip.
        cairo_move_to(cr, t[0], t[1] - t[2] - w / 2 - 2);
        cairo_line_to(cr, t[0], t[1] - t[2] - w / 2 - 22);
        Outline(cr, 2.5);
        StarPath(cr, t[0], t[1] - t[2] - w / 2 - 26, 7, 3);
        SetColor(cr, Hex(0xFFF4C0));
        cairo_fill_preserve(cr);
        Outline(cr, 1.5);
        // The comparison is made in double, so a partial 40 counts as one more window: 140 / 40 =
        // 3.5 gives k = 0 to 3, four windows. They are 36 apart, and the lowest ends 138 below the
        // tower's top.
        for (int k = 0; k < t[2] / 40; ++k) {
            cairo_move_to(cr, t[0] - 6, t[1] - t[2] + 30 + k * 36);
            cairo_line_to(cr, t[0] - 6, t[1] - t[2] + 18 + k * 36);
            cairo_arc(cr, t[0], t[1] - t[2] + 18 + k * 36, 6, M_PI, 0);
            cairo_line_to(cr, t[0] + 6, t[1] - t[2] + 30 + k * 36);
            cairo_close_path(cr);
            SetColor(cr, Hex(0x8A5A30));
            cairo_fill_preserve(cr);
            Outline(cr, 1.5);
        }
    }
    // The winding road up.
    cairo_move_to(cr, 230, 512);
    cairo_curve_to(cr, 330, 470, 160, 440, 256, 400);
    cairo_line_to(cr, 272, 402);
    cairo_curve_to(cr, 190, 440, 370, 470, 290, 512);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF4DCA0));
    cairo_fill_preserve(cr);
    Outline(cr, 2.2);
    Sparkles(cr, rng, 8, 110, 300, Hex(0xFFFCE0));
}

// 5: a boy on a hill and the star that came down to him.
void StarAndBoy(cairo_t* cr, Rng& rng) {
    Background(cr, Hex(0x141A4A), Hex(0x3A4C8E));
    DrawStarField(cr, {10, 90, 492, 300}, 150, rng);
    // The hill goes over the star field, so any star behind it is hidden.
    cairo_move_to(cr, 0, 512);
    cairo_curve_to(cr, 60, 380, 300, 360, 512, 430);
    cairo_line_to(cr, 512, 512);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x4A7A6A), Hex(0x2A4A4A), 370, 512, true);
    Outline(cr, 2.5);
    // The boy, sitting, reaching up.
    cairo_save(cr);
    // The boy's origin is where he sits, at (170, 370); his body rises to negative y and his legs
    // go slightly below zero.
    cairo_translate(cr, 170, 370);
    cairo_move_to(cr, -16, 0);
    cairo_curve_to(cr, -20, -30, 18, -34, 16, 0);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xE8A060), 0, -16, 20, true);
    Outline(cr, 2.2);
    cairo_move_to(cr, 8, -20);
    cairo_line_to(cr, 40, -60);
    Outline(cr, 7);
    // The arm is stroked twice, 7 wide in the outline colour and then 4 wide in the sleeve colour,
    // which leaves a rim of 1.5 pixels on each side. Outline has used up the path by now, so it is
    // built again.
    cairo_move_to(cr, 8, -20);
    cairo_line_to(cr, 40, -60);
    SetColor(cr, Hex(0xE8A060));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The hand comes after both arm strokes so that it covers the end of the sleeve.
    cairo_arc(cr, 42, -62, 5, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFCE0C8));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    cairo_arc(cr, 0, -44, 16, 0, 2 * M_PI);
    FillShaded(cr, Hex(0xFCE0C8), -4, -48, 16, true);
    Outline(cr, 2.2);
    cairo_move_to(cr, -16, -46);
    cairo_curve_to(cr, -18, -66, 16, -68, 16, -48);
    cairo_curve_to(cr, 8, -56, -6, -56, -16, -46);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x6A4A3A));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // Both legs go into one path and are stroked in the trouser colour, without a separate rim.
    cairo_move_to(cr, -12, 0);
    cairo_line_to(cr, -30, 10);
    cairo_move_to(cr, 10, 0);
    cairo_line_to(cr, 30, 6);
    Outline(cr, 6, false, Hex(0x3A4A7A));
    cairo_restore(cr);
    // The big friendly star.
    Glow(cr, 320, 200, 130, Hex(0xFFF0B0), 0.7);
    StarPath(cr, 320, 204, 70, 32, 5, 0.12);
    FillShaded(cr, Hex(0xFFE070), 320, 204, 66, true);
    Outline(cr, 3, false, Hex(0x7A5A20));
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 320 + side * 14 - 6, 198);
        cairo_curve_to(cr, 320 + side * 14 - 3, 203, 320 + side * 14 + 3, 203, 320 + side * 14 + 6, 198);
        Outline(cr, 2.4, false, Hex(0x5A3A18));
    }
    cairo_move_to(cr, 312, 216);
    cairo_curve_to(cr, 316, 222, 324, 222, 328, 216);
    Outline(cr, 2.2, false, Hex(0x5A3A18));
    // The trail leads from (230, 300) up to (300, 210), ending near the star.
    for (int i = 0; i < 6; ++i) Twinkle(cr, 230 + i * 14, 300 - i * 18, 4, Hex(0xFFF4C8), 0.9);
}

// 6: a shooting star across the night, mirrored in the lake.
void ShootingStar(cairo_t* cr, Rng& rng) {
    Background(cr, Hex(0x0E1440), Hex(0x3A3A80));
    DrawStarField(cr, {10, 90, 492, 250}, 160, rng);
    // Mountains and the lake.
    cairo_move_to(cr, 0, 360);
    cairo_line_to(cr, 90, 270);
    cairo_line_to(cr, 170, 330);
    cairo_line_to(cr, 260, 240);
    cairo_line_to(cr, 360, 330);
    cairo_line_to(cr, 430, 280);
    cairo_line_to(cr, 512, 350);
    cairo_line_to(cr, 512, 370);
    cairo_line_to(cr, 0, 370);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x4A4A8A), Hex(0x2A2A5A), 240, 370, true);
    Outline(cr, 2.5);
    // The snow follows the two slopes of the peak at (260, 240), so it must move with that point
    // of the ridge.
    cairo_move_to(cr, 240, 260);
    cairo_line_to(cr, 260, 240);
    cairo_line_to(cr, 282, 262);
    cairo_line_to(cr, 268, 258);
    cairo_line_to(cr, 258, 266);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xE8ECFA));
    cairo_fill(cr);
    // The lake begins at y = 370, the mountains' base, and covers the half of their bottom outline
    // that falls below it.
    cairo_rectangle(cr, 0, 370, kSize, 142);
    FillVertical(cr, Hex(0x2A3070), Hex(0x141A48), 370, kSize);
    // The streak, and its wobbling reflection in the lake.
    auto streak = [&](double headX, double headY, double sign, double alpha) {
        // The streak is a thin wedge between two nearly parallel curves that meet at the tail.
        // With sign = 1 the tail lies 120 pixels further down the page than the head; sign = -1
        // flips the shape vertically.
        cairo_move_to(cr, headX - 330, headY + sign * 120);
        cairo_curve_to(cr, headX - 200, headY + sign * 100, headX - 100, headY + sign * 50, headX, headY);
        cairo_line_to(cr, headX + 4, headY + sign * 10);
        cairo_curve_to(cr, headX - 100, headY + sign * 58, headX - 200, headY + sign * 106, headX - 330,
                       headY + sign * 120);
        cairo_close_path(cr);
        // The gradient varies along x, from fully transparent at the tail to alpha at the head.
        // cairo_set_source takes its own reference, so the pattern can be destroyed once the fill
        // is done, and each call releases what it created.
        cairo_pattern_t* p = cairo_pattern_create_linear(headX - 330, 0, headX, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.8, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.98, 0.88, alpha);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    streak(400, 150, 1, 0.95);
    Glow(cr, 400, 150, 60, Hex(0xFFF0C0), 0.9);
    StarPath(cr, 400, 150, 26, 11, 5, 0.3);
    FillShaded(cr, Hex(0xFFE888), 400, 150, 24, true);
    Outline(cr, 2.5, false, Hex(0x7A5A20));
    cairo_save(cr);
    // The clip keeps the reflection off the mountains. It needs the save and restore around it,
    // because a clip can shrink but not grow, and it would otherwise also cut off the title and
    // frame drawn later.
    cairo_rectangle(cr, 0, 372, kSize, 140);
    cairo_clip(cr);
    // The reflection is mirrored at the shoreline y = 370: the head at 150 becomes 2 * 370 - 150 =
    // 590 and the tail at 270 becomes 470. The head is below the page, so the fainter tail end is
    // the part that shows.
    streak(400, 590, -1, 0.35);
    Glow(cr, 400, 590, 50, Hex(0xFFF0C0), 0.4);
    cairo_restore(cr);
    SetColor(cr, Hex(0xA8B0E8), 0.5);
    cairo_set_line_width(cr, 2);
    // The ripples are stroked together, so where two cross the half-transparent colour does not
    // get denser.
    for (int i = 0; i < 16; ++i) {
        const double x = rng.Range(20, 480), y = rng.Range(385, 500);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(20, 50), y);
    }
    cairo_stroke(cr);
}

// 7: a flower whose blossoms are stars.
void StarFlower(cairo_t* cr, Rng& rng) {
    Background(cr, Hex(0xF0C8E0), Hex(0xB8A8E8));
    Sparkles(cr, rng, 18, 90, 440, Hex(0xFFFBEA));
    Grass(cr, 430, Hex(0x88B888), rng);
    // Stems.
    const double heads[][3] = {{256, 170, 44}, {170, 240, 32}, {342, 236, 34}, {210, 320, 24}, {306, 318, 26}};
    for (const auto& h : heads) {
        cairo_move_to(cr, 256, 450);
        // All stems leave the same point at (256, 450). The second control point is straight below
        // the blossom, so each stem arrives vertically.
        cairo_curve_to(cr, 256, 380, h[0], h[1] + 120, h[0], h[1]);
        // Passing true keeps the path, so the same curve can be stroked again in green. Widths of
        // 9 and 5.5 leave 1.75 pixels of dark rim on each side.
        Outline(cr, 9, true, Hex(0x2E4A30));
        SetColor(cr, Hex(0x6AAA6A));
        cairo_set_line_width(cr, 5.5);
        cairo_stroke(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 256, 400);
        cairo_curve_to(cr, 256 + side * 30, 370, 256 + side * 70, 380, 256 + side * 80, 400);
        cairo_curve_to(cr, 256 + side * 60, 410, 256 + side * 30, 412, 256, 400);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0x78BA78), 256 + side * 40, 395, 40, true);
        Outline(cr, 2.2);
    }
    const Rgb tints[] = {Hex(0xFFE070), Hex(0xFFD0E0), Hex(0xD0E8FF), Hex(0xFFF0B0), Hex(0xE8D8FF)};
    int k = 0;
    // The blossoms have a loop of their own after all the stems; drawn in a shared loop, a later
    // stem could cross an earlier blossom.
    for (const auto& h : heads) {
        Glow(cr, h[0], h[1], h[2] * 1.8, Hex(0xFFF8E0), 0.7);
        StarPath(cr, h[0], h[1], h[2], h[2] * 0.45, 5, k * 0.15);
        FillShaded(cr, tints[k % 5], h[0], h[1], h[2], true);
        Outline(cr, 2.5, false, Hex(0x6A4A3A));
        cairo_arc(cr, h[0], h[1], h[2] * 0.18, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF6E0));
        cairo_fill(cr);
        ++k;
    }
    // Pot.
    cairo_move_to(cr, 200, 440);
    // The pot is painted last because the stems start at y = 450, behind its wall, and the rim
    // then covers the pot's top edge.
    cairo_line_to(cr, 312, 440);
    cairo_line_to(cr, 298, 500);
    cairo_line_to(cr, 214, 500);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xD88A5A), 250, 460, 60, true);
    Outline(cr, 2.5);
    cairo_rectangle(cr, 192, 430, 128, 18);
    FillShaded(cr, Hex(0xE09A6A), 256, 436, 60, true);
    Outline(cr, 2.5);
}

// 8: the secret forest and the little door in the old tree.
void SecretForest(cairo_t* cr, Rng& rng) {
    Background(cr, Hex(0x1E4A3E), Hex(0x5A8A5A));
    for (int i = 0; i < 7; ++i) {
        // The trunks are evenly spaced but vary in width, and alternate between two mixes of green
        // so that neighbours stand apart. They are filled without outlines and stay in the
        // background.
        const double x = 20 + i * 80, w = rng.Range(24, 40);
        cairo_rectangle(cr, x, 80, w, 420);
        SetColor(cr, Mix(Hex(0x2E5A48), Hex(0x1E3A30), i % 2 ? 0.3 : 0.7));
        cairo_fill(cr);
    }
    Glow(cr, 256, 360, 200, Hex(0xC8F0A0), 0.35);
    // The old tree.
    cairo_move_to(cr, 150, 512);
    // The trunk is 152 pixels wide at the top and flares to 212 at the ground.
    cairo_curve_to(cr, 190, 430, 196, 300, 180, 90);
    cairo_line_to(cr, 332, 90);
    cairo_curve_to(cr, 316, 300, 322, 430, 362, 512);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0x9A7A5A), Hex(0x6A4A3A), 90, 512, true);
    Outline(cr, 3);
    SetColor(cr, Hex(0x5A3E2E));
    cairo_set_line_width(cr, 2);
    // The bark lines are drawn before the door, which covers those that run through its place.
    for (int i = 0; i < 8; ++i) {
        const double x = rng.Range(200, 310);
        cairo_move_to(cr, x, rng.Range(100, 200));
        cairo_curve_to(cr, x + 6, 260, x - 6, 300, x + rng.Range(-10, 10), rng.Range(330, 500));
        cairo_stroke(cr);
    }
    // The little round door, glowing from inside.
    Glow(cr, 256, 400, 90, Hex(0xFFE6A0), 0.8);
    cairo_move_to(cr, 222, 460);
    cairo_line_to(cr, 222, 400);
    // The arch has a radius of 34 around x = 256, so its ends at 222 and 290 meet the door's
    // straight sides exactly. A change to one needs the other changed too.
    cairo_arc(cr, 256, 400, 34, M_PI, 0);
    cairo_line_to(cr, 290, 460);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xE0A860), 256, 420, 40, true);
    Outline(cr, 3);
    cairo_arc(cr, 278, 430, 4, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFE890));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    cairo_arc(cr, 256, 398, 10, 0, 2 * M_PI);
    SetColor(cr, Hex(0xFFF2C0));
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // Leaves overhead, mushrooms and fireflies.
    for (int i = 0; i < 9; ++i) {
        // The crowns overlap, being 140 wide and 60 apart, and they hide the flat top of the old
        // trunk at y = 90.
        WobblyEllipsePath(cr, 20 + i * 60, 110 + (i % 3) * 14, 70, 50, rng, 6);
        FillShaded(cr, Mix(Hex(0x4A8A5A), Hex(0x6AAA6A), (i % 3) * 0.4), 20 + i * 60, 100, 60, true);
        Outline(cr, 2.5);
    }
    for (int i = 0; i < 4; ++i) {
        // Two mushrooms stand on each side of the tree, at x = 90 and 130 and at 390 and 434. The
        // second of each pair is 10 pixels lower.
        const double x = i < 2 ? 90 + i * 40 : 390 + (i - 2) * 44, y = 478 + (i % 2) * 10;
        cairo_rectangle(cr, x - 5, y - 16, 10, 18);
        SetColor(cr, Hex(0xF4ECD8));
        cairo_fill_preserve(cr);
        Outline(cr, 2);
        cairo_arc(cr, x, y - 16, 16, M_PI, 0);
        cairo_close_path(cr);
        FillShaded(cr, i % 2 ? Hex(0xE87868) : Hex(0xE8A0C0), x, y - 22, 16, true);
        Outline(cr, 2);
        cairo_arc(cr, x - 5, y - 24, 3, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF6EE));
        cairo_fill(cr);
    }
    for (int i = 0; i < 22; ++i) {
        const double x = rng.Range(30, 480), y = rng.Range(180, 480);
        Glow(cr, x, y, 12, Hex(0xE8FF90), 0.8);
        cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
        SetColor(cr, Hex(0xF8FFC8));
        cairo_fill(cr);
    }
}

using Illustration = void (*)(cairo_t*, Rng&);
// The position is the book number, so a new picture has to be inserted at the same index as its
// title and its damage row.
constexpr Illustration kIllustrations[9] = {TinRabbit,    ScarecrowBird, DreamWalk,   PoetAndTown, GoldenCity,
                                            StarAndBoy,   ShootingStar,  StarFlower,  SecretForest};

// The title band and the ornamental frame common to every cover.
void CoverDecoration(cairo_t* cr, int book) {
    // The decoration is applied after the illustration, so the frame and ribbon lie over the art,
    // and whatever is painted beneath the ribbon is lost.
    RoundedRectPath(cr, 20, 20, kSize - 40, kSize - 40, 14);
    SetColor(cr, Hex(0xF6E8C0), 0.9);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    RoundedRectPath(cr, 30, 30, kSize - 60, kSize - 60, 10);
    SetColor(cr, Hex(0xC8A050), 0.9);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            // The four combinations of cx and cy pick the corners of the inner frame, 30 pixels in
            // from each edge, so the stars cover its rounded corners.
            const double x = cx ? kSize - 30 : 30, y = cy ? kSize - 30 : 30;
            StarPath(cr, x, y, 11, 4.5);
            SetColor(cr, Hex(0xF8E8A8));
            cairo_fill_preserve(cr);
            Outline(cr, 1.5, false, Hex(0x7A5A2A));
        }
    // Title ribbon.
    cairo_move_to(cr, 60, 44);
    // The ribbon's ends are notched 16 pixels inwards at mid-height, leaving 360 clear pixels
    // between x = 76 and 436.
    cairo_line_to(cr, 452, 44);
    cairo_line_to(cr, 436, 72);
    cairo_line_to(cr, 452, 100);
    cairo_line_to(cr, 60, 100);
    cairo_line_to(cr, 76, 72);
    cairo_close_path(cr);
    FillVertical(cr, Hex(0xFFF8E4), Hex(0xF0DEB8), 44, 100, true);
    Outline(cr, 2.5, false, Hex(0x6A4A30));
    // The family must contain Japanese glyphs. Where it is not installed, cairo commonly
    // substitutes another font without an error, and the widths measured below change with it.
    cairo_select_font_face(cr, "IPAMincho", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    double size = 34;
    cairo_text_extents_t ext;
    // The size goes down from 34 in steps of 2 until the title fits 340 pixels, which is less than
    // the space between the notches. At 16 the loop stops whatever the width. On leaving, ext
    // belongs to the size still set, which the centring relies on.
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, kTitles[book], &ext);
        if (ext.width <= 340 || size < 18) break;
        size -= 2;
    }
    // This centres the inked box, not the text origin, on (256, 72). With x_bearing 2 and width
    // 300 the origin goes to 104 and the ink spans 106 to 406. y_bearing is usually negative, so
    // subtracting it moves the baseline down.
    cairo_move_to(cr, 256 - ext.x_bearing - ext.width / 2, 72 - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, kTitles[book]);
    SetColor(cr, Hex(0x4A2E3A));
    cairo_fill(cr);
}

// book must be 0 to 8, because it indexes kIllustrations and the titles without a check. The clean
// and the damaged page both come through here with the same seed, so damage is laid over the same
// artwork.
void DrawCover(Canvas& cover, int book) {
    cairo_t* cr = cover.cr();
    Rng rng(101 + book * 17);
    kIllustrations[book](cr, rng);
    CoverDecoration(cr, book);
}

// Paints the cover inside the rounded page; the corners stay clear (the key colour).
void Mount(Canvas& canvas, Canvas& cover) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // Pixels outside this rounded shape keep what the canvas already held. The restore at the end
    // removes the clip and also stops the cover being the context's source.
    RoundedRectPath(cr, kMargin, kMargin, kSize - 2 * kMargin, kSize - 2 * kMargin, kCorner);
    cairo_clip(cr);
    cairo_set_source_surface(cr, cover.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The scribble is a chain of 26 curves whose ends stay within size of the centre across and 0.6 of
// size up and down. A single stroke at the end keeps its 0.7 opacity even where the line crosses
// itself.
void Scribble(cairo_t* cr, Rng& rng, double cx, double cy, double size) {
    cairo_move_to(cr, cx, cy);
    double x = cx, y = cy;
    for (int i = 0; i < 26; ++i) {
        const double nx = cx + rng.Range(-size, size), ny = cy + rng.Range(-size * 0.6, size * 0.6);
        cairo_curve_to(cr, x + rng.Range(-20, 20), y + rng.Range(-20, 20), nx + rng.Range(-20, 20),
                       ny + rng.Range(-20, 20), nx, ny);
        // The end of this curve becomes the start of the next, so that the first control point is
        // placed near the pen's real position.
        x = nx, y = ny;
    }
    SetColor(cr, Hex(0x2E3458), 0.7);
    cairo_set_line_width(cr, rng.Range(2.5, 4.5));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A jagged tear path from (x0, y0) to (x1, y1) and back along the far side, closing a missing piece.
void TearPath(cairo_t* cr, Rng& rng, const double (*points)[2], int count) {
    // count must match the length of the array, since the pointer does not carry it. The closing
    // line back to the first point is straight, which suits a piece whose last side runs along the
    // edge of the page.
    cairo_move_to(cr, points[0][0], points[0][1]);
    for (int i = 1; i < count; ++i) {
        const double x0 = points[i - 1][0], y0 = points[i - 1][1], x1 = points[i][0], y1 = points[i][1];
        const int steps = 8;
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps;
            // Each side is split into eight steps, and the seven inner ones are shifted by up to 6
            // across and 4.2 down or up. The eighth gets no jitter, so the path passes exactly
            // through the given points.
            const double jitter = (k == steps) ? 0 : rng.Range(-6, 6);
            cairo_line_to(cr, x0 + (x1 - x0) * t + jitter, y0 + (y1 - y0) * t + jitter * 0.7);
        }
    }
    cairo_close_path(cr);
}

// How one book was hurt: each of the nine has its own mix, so no two damaged covers look alike.
enum class Stains { WaterRings, CoffeeCup, InkBlots, Mould };
// Loops strokes itself inside Scribble; the other kinds leave their path to the shared stroke at
// the end of Mark.
enum class Marks { Loops, Zigzags, CrossHatch, Crayon };
// Each value selects a set of outlines in TearPaths. That switch has no default, so a value
// without a case would tear nothing.
enum class Tear { CornerAndRip, TopBite, SideStrip, HoleAndCorner, TwoCorners };

// The rows of kDamage are filled in by position, so moving a field here means moving its column
// there.
struct Damage {
    Stains stains;
    int stainCount;
    Marks marks;
    int markCount;
    Tear tear;
    bool leftSide;  // which side the tear starts from
    int creases;
    double fade;    // how much colour has drained, 0..1
};

// One row per book number. Book 0 gets four water rings, three looping scribbles, a corner torn on
// the left with a rip on the right, three creases and 70 percent of its colour drained.
constexpr Damage kDamage[9] = {
    {Stains::WaterRings, 4, Marks::Loops, 3, Tear::CornerAndRip, true, 3, 0.7},
    {Stains::CoffeeCup, 2, Marks::Zigzags, 2, Tear::TopBite, false, 2, 0.6},
    {Stains::InkBlots, 5, Marks::CrossHatch, 2, Tear::SideStrip, true, 1, 0.75},
    {Stains::Mould, 7, Marks::Crayon, 4, Tear::HoleAndCorner, false, 4, 0.65},
    {Stains::WaterRings, 2, Marks::Zigzags, 3, Tear::TwoCorners, true, 2, 0.8},
    {Stains::InkBlots, 3, Marks::Loops, 2, Tear::TopBite, true, 5, 0.55},
    {Stains::CoffeeCup, 3, Marks::Crayon, 3, Tear::SideStrip, false, 3, 0.7},
    {Stains::Mould, 5, Marks::CrossHatch, 3, Tear::CornerAndRip, false, 2, 0.85},
    {Stains::InkBlots, 2, Marks::Zigzags, 4, Tear::HoleAndCorner, true, 3, 0.6},
};

// Draws one stain at a random place below the title ribbon. The kinds take different numbers of
// random values, so changing a row's stain also moves the marks and creases that follow.
void Stain(cairo_t* cr, Rng& rng, Stains kind) {
    const double x = rng.Range(80, 430), y = rng.Range(140, 440);
    switch (kind) {
        case Stains::WaterRings: {
            const double r = rng.Range(40, 90);
            WobblyEllipsePath(cr, x, y, r, r * rng.Range(0.6, 1.0), rng, r * 0.15);
            // The stain is darkest at its rim: opacity rises from 0.12 in the middle to 0.22 at 85
            // percent of the radius and 0.45 at the edge. Where the wobbly outline reaches beyond
            // r, cairo's gradient continues with the last colour.
            cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
            cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.42, 0.25, 0.12);
            cairo_pattern_add_color_stop_rgba(p, 0.85, 0.55, 0.42, 0.25, 0.22);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.45, 0.32, 0.18, 0.45);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            break;
        }
        case Stains::CoffeeCup: {
            // The ring a cup leaves: a dark, broken rim around a faint middle.
            const double r = rng.Range(45, 70);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            SetColor(cr, Hex(0x8A5A30), 0.12);
            cairo_fill(cr);
            const double gap = rng.Range(0, 2 * M_PI);
            // The rim starts 0.6 after gap and ends 0.3 before it comes round again, which leaves
            // an opening of 0.9 radians, about 52 degrees, in a random direction.
            cairo_arc(cr, x, y, r, gap + 0.6, gap + 2 * M_PI - 0.3);
            SetColor(cr, Hex(0x6A3E1E), 0.55);
            cairo_set_line_width(cr, rng.Range(4, 7));
            cairo_stroke(cr);
            // A second, fainter arc of 2.5 radians is slightly smaller and shifted, as if the cup
            // had been put down twice.
            cairo_arc(cr, x + 6, y - 4, r * 0.93, gap + 2.0, gap + 4.5);
            SetColor(cr, Hex(0x6A3E1E), 0.3);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        }
        case Stains::InkBlots: {
            const double r = rng.Range(14, 30);
            WobblyEllipsePath(cr, x, y, r, r * rng.Range(0.7, 1.0), rng, r * 0.35);
            SetColor(cr, Hex(0x1E2448), 0.8);
            cairo_fill(cr);
            // Six droplets land 6 to 26 pixels outside the blot's radius. They are filled with the
            // blot's colour, which is still the current source.
            for (int i = 0; i < 6; ++i) {
                const double a = rng.Range(0, 2 * M_PI), d = r + rng.Range(6, 26);
                cairo_arc(cr, x + std::cos(a) * d, y + std::sin(a) * d, rng.Range(2, 5), 0, 2 * M_PI);
                cairo_fill(cr);
            }
            break;
        }
        case Stains::Mould: {
            // Spots of grey-green mildew in a loose cluster.
            for (int i = 0; i < 14; ++i) {
                const double r = rng.Range(3, 11);
                cairo_arc(cr, x + rng.Range(-40, 40), y + rng.Range(-30, 30), r, 0, 2 * M_PI);
                SetColor(cr, Hex(0x6E7A4E), rng.Range(0.25, 0.5));
                cairo_fill(cr);
            }
            break;
        }
    }
}

// Each case except Loops leaves a path, colour and width behind for the one stroke after the
// switch.
void Mark(cairo_t* cr, Rng& rng, Marks kind) {
    const double cx = rng.Range(110, 400), cy = rng.Range(160, 430), size = rng.Range(40, 80);
    switch (kind) {
        case Marks::Loops:
            Scribble(cr, rng, cx, cy, size);
            return;
        case Marks::Zigzags: {
            // Ten steps of 0.2 * size carry the line from cx - size to cx + size, switching
            // between below and above cy at each step.
            double x = cx - size, y = cy;
            cairo_move_to(cr, x, y);
            for (int i = 0; i < 10; ++i) {
                x += size * 0.2;
                y = cy + ((i % 2) ? -1 : 1) * rng.Range(size * 0.3, size * 0.6);
                cairo_line_to(cr, x, y);
            }
            SetColor(cr, Hex(0x5A2040), 0.75);
            cairo_set_line_width(cr, rng.Range(3, 5));
            break;
        }
        case Marks::CrossHatch:
            for (int i = 0; i < 7; ++i) {
                // o runs from -size to +size in seven steps of size / 3, and each step adds one X
                // that is 0.8 * size wide and size high. Neighbouring crosses overlap and form the
                // hatching.
                const double o = -size + i * size / 3;
                cairo_move_to(cr, cx + o - size * 0.4, cy - size * 0.5);
                cairo_line_to(cr, cx + o + size * 0.4, cy + size * 0.5);
                cairo_move_to(cr, cx + o + size * 0.4, cy - size * 0.5);
                cairo_line_to(cr, cx + o - size * 0.4, cy + size * 0.5);
            }
            SetColor(cr, Hex(0x303030), 0.6);
            cairo_set_line_width(cr, 2.5);
            break;
        case Marks::Crayon: {
            // Broad waxy strokes in a child's green.
            for (int i = 0; i < 4; ++i) {
                const double y = cy - size * 0.4 + i * size * 0.25;
                cairo_move_to(cr, cx - size, y + rng.Range(-6, 6));
                // The control points pull down to y + 14 and up to y - 14, which bends each stroke
                // into a shallow S. The four strokes are 0.25 * size apart.
                cairo_curve_to(cr, cx - size * 0.3, y - 14, cx + size * 0.3, y + 14, cx + size, y + rng.Range(-6, 6));
            }
            SetColor(cr, Hex(0x3E8A3A), 0.55);
            cairo_set_line_width(cr, rng.Range(8, 12));
            break;
        }
    }
    // Cap and join stay set on the context after this call, so they also apply to lines stroked
    // later on the same cover.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The pieces torn out of a page, as jagged closed paths; they stay clear of the middle.
void TearPaths(cairo_t* cr, Rng& rng, Tear tear, bool left) {
    // side is the x of the chosen edge and in points from it into the page; 512 - side and -in do
    // the same for the opposite edge. An inset of 70 from side gives x = 70 on the left or 442 on
    // the right. This function just adds paths, and the caller strokes or fills them.
    const double side = left ? 0.0 : 512.0, in = left ? 1.0 : -1.0;
    switch (tear) {
        case Tear::CornerAndRip: {
            const double corner[][2] = {{side, 300}, {side + in * 70, 380}, {side + in * 150, 512}, {side, 512}};
            // The rip is a narrow wedge from the edge opposite the torn corner, 16 pixels high at
            // the edge and reaching 152 pixels inwards.
            const double rip[][2] = {{512 - side, 170}, {512 - side - in * 92, 190}, {512 - side - in * 152, 230},
                                     {512 - side - in * 92, 205}, {512 - side, 186}};
            TearPath(cr, rng, corner, 4);
            TearPath(cr, rng, rip, 5);
            break;
        }
        case Tear::TopBite: {
            // The bite has fixed coordinates and ignores left; the chosen side affects just the
            // nick.
            const double bite[][2] = {{150, 0}, {190, 70}, {260, 96}, {330, 60}, {370, 0}};
            const double nick[][2] = {{side, 420}, {side + in * 60, 440}, {side, 470}};
            TearPath(cr, rng, bite, 5);
            TearPath(cr, rng, nick, 3);
            break;
        }
        case Tear::SideStrip: {
            const double strip[][2] = {{side, 90}, {side + in * 40, 160}, {side + in * 28, 300},
                                       {side + in * 52, 430}, {side, 512}};
            TearPath(cr, rng, strip, 5);
            break;
        }
        case Tear::HoleAndCorner: {
            // The hole does not touch the edge of the page, so its first point is repeated at the
            // end. That makes the last side jagged too, where the closing line would have left it
            // straight.
            const double hole[][2] = {{330, 380}, {380, 370}, {400, 420}, {360, 450}, {320, 430}, {330, 380}};
            const double corner[][2] = {{512 - side, 0}, {512 - side - in * 120, 0}, {512 - side, 110}};
            TearPath(cr, rng, hole, 6);
            TearPath(cr, rng, corner, 3);
            break;
        }
        case Tear::TwoCorners: {
            const double top[][2] = {{side, 0}, {side + in * 110, 0}, {side + in * 40, 60}, {side, 130}};
            const double bottom[][2] = {{512 - side, 512}, {512 - side - in * 160, 512}, {512 - side, 360}};
            TearPath(cr, rng, top, 4);
            TearPath(cr, rng, bottom, 3);
            break;
        }
    }
}

}  // namespace

// The cover is painted on a canvas of its own so that the rounded clip cuts picture and frame
// together. book must be 0 to 8.
void DrawBookCover(Canvas& canvas, int book) {
    Canvas cover(kSize, kSize);
    DrawCover(cover, book);
    Mount(canvas, cover);
}

// The steps depend on their order: fading has to precede the stains and marks so that they keep
// their full colour, and the tears work on the mounted page. book has the same range as for the
// undamaged cover.
void DrawDamagedBookCover(Canvas& canvas, int book) {
    const Damage& damage = kDamage[book % 9];
    Canvas cover(kSize, kSize);
    DrawCover(cover, book);
    cairo_t* cr = cover.cr();
    // The damage has its own generator, so changing stains, marks or creases leaves the artwork
    // beneath as it was.
    Rng rng(900 + book * 31);
    // Faded: colour drained, then yellowed like old paper.
    cairo_save(cr);
    // With this operator the grey source, which has no saturation, drains the colour but keeps the
    // brightness. The alpha sets how far: 0.7 removes about 70 percent. The restore brings back
    // normal painting, without which the yellow wash below would not tint the page.
    cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
    cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, damage.fade);
    cairo_paint(cr);
    cairo_restore(cr);
    // The wash has an opacity of 0.3, 0.4 or 0.5, depending on book % 3; book 5 gets 0.5.
    cairo_set_source_rgba(cr, 0.86, 0.8, 0.66, 0.3 + 0.1 * (book % 3));
    cairo_paint(cr);
    for (int i = 0; i < damage.stainCount; ++i) Stain(cr, rng, damage.stains);
    for (int i = 0; i < damage.markCount; ++i) Mark(cr, rng, damage.marks);
    // Creases.
    SetColor(cr, Hex(0xF4ECDA), 0.75);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < damage.creases; ++i) {
        // Creases alternate between crossing and running down the page, and the parity of the book
        // number picks the first. Book 0 starts with a vertical one, book 1 with a horizontal one.
        const bool across = (book + i) % 2 == 1;
        double along = 10, at = rng.Range(20, 490);
        cairo_move_to(cr, across ? along : at, across ? at : along);
        // Each step advances 30 to 60 pixels and drifts sideways by up to 24. The last one may run
        // past the page edge, where the cover's border and Mount's clip cut it off.
        while (along < 500) {
            at += rng.Range(-24, 24);
            along += rng.Range(30, 60);
            cairo_line_to(cr, across ? along : at, across ? at : along);
        }
    }
    cairo_stroke(cr);
    // Mounting comes before tearing because the holes must be cut in the final canvas. Holes made
    // in the cover would let whatever the canvas already holds show through.
    Mount(canvas, cover);
    // Torn-away pieces: paper fibres around see-through holes.
    cairo_t* out = canvas.cr();
    for (int pass = 0; pass < 2; ++pass) {
        // The generator is created anew with the same seed in each pass, so both trace the same
        // jagged edge. If it were moved out of the loop, the pale rim and the hole would no longer
        // match.
        Rng tear(77 + book);
        TearPaths(out, tear, damage.tear, damage.leftSide);
        if (pass == 0) {
            SetColor(out, Hex(0xF6EEDC));
            // The stroke is centred on the tear, and the second pass clears its inner half, so
            // about 3.5 pixels of pale fibre remain around the hole.
            cairo_set_line_width(out, 7);
            cairo_set_line_join(out, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(out);
        } else {
            cairo_save(out);
            // CLEAR makes the filled area fully transparent whatever the source colour is. The
            // save and restore keep the operator from affecting later drawing on the caller's
            // canvas.
            cairo_set_operator(out, CAIRO_OPERATOR_CLEAR);
            cairo_fill(out);
            cairo_restore(out);
        }
    }
}

}  // namespace assetgen
