#include "title.h"

#include <cmath>

#include "paint.h"
#include "poet.h"
#include "scenery.h"

namespace assetgen {

namespace {

void CenteredText(cairo_t* cr, const char* text, const char* face, cairo_font_weight_t weight,
                  cairo_font_slant_t slant, double size, double cx, double baseline) {
    cairo_select_font_face(cr, face, slant, weight);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, baseline);
    cairo_text_path(cr, text);
}

// The town skyline along the bottom of the title picture.
void DrawTitleTown(cairo_t* cr, Rng& rng) {
    const HouseStyle styles[] = {
        {Hex(0x4B426E), Hex(0x7B3F5E), Hex(0xFFD27E), 1.0},
        {Hex(0x574A7C), Hex(0x3F5C8E), Hex(0xFFCB6E), 1.0},
        {Hex(0x3F3A62), Hex(0x8A5A3E), Hex(0xFFDA8E), 1.0},
        {Hex(0x5E4C78), Hex(0x4E6E6A), Hex(0xFFC978), 1.0},
    };
    // Back row, smaller and bluer, then the front row.
    double x = -20;
    while (x < 1040) {
        const double w = rng.Range(50, 80);
        HouseStyle s = styles[rng.Int(0, 3)];
        s.wall = Mix(s.wall, Hex(0x2A2A58), 0.45);
        s.roof = Mix(s.roof, Hex(0x2A2A58), 0.45);
        DrawHouse(cr, x, 655, w, rng.Range(60, 100), rng.Range(28, 45), s, rng);
        x += w + rng.Range(4, 18);
        // The clock tower stands below the poet, clear of the F3 hint.
        if (x > 740 && x < 840) {
            DrawTower(cr, 880, 660, 56, 170, styles[1]);
            x = 920;
        }
    }
    x = -30;
    while (x < 1040) {
        const double w = rng.Range(80, 120);
        DrawHouse(cr, x, 770, w, rng.Range(80, 120), rng.Range(40, 60), styles[rng.Int(0, 3)], rng);
        x += w + rng.Range(18, 40);
        if (rng.Unit() < 0.5 && x < 1000) {
            DrawTree(cr, x - 8, 770, rng.Range(60, 80), Hex(0x2F5A55), Hex(0x4A3440), rng);
            x += 16;
        }
    }
}

}  // namespace

void DrawStudioLogo(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The dark plate: its outline is the only place the white key touches the emblem.
    RoundedRectPath(cr, 40, 44, 432, 168, 36);
    FillVertical(cr, Hex(0x1E2350), Hex(0x120F2C), 44, 212, true);
    Outline(cr, 5.0, false, Hex(0x8C6A2E));
    RoundedRectPath(cr, 50, 54, 412, 148, 28);
    SetColor(cr, Hex(0xE8C46A), 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Emblem: a crescent cradling a star; its glow stays on the plate.
    cairo_save(cr);
    RoundedRectPath(cr, 42, 46, 428, 164, 34);
    cairo_clip(cr);
    Glow(cr, 118, 128, 62, Hex(0x6A78D8), 0.45);
    DrawCrescent(cr, 118, 128, 46, Hex(0xF4D88A));
    StarPath(cr, 130, 118, 20, 8.5);
    FillShaded(cr, Hex(0xFFE699), 130, 118, 20, true);
    Outline(cr, 2.0, false, Hex(0x6E5020));
    Twinkle(cr, 86, 82, 7, Hex(0xFFF3D0), 1.0);
    Twinkle(cr, 160, 168, 5, Hex(0xDDE4FF), 1.0);
    cairo_restore(cr);
    // The studio's name.
    CenteredText(cr, "Tessaloon", "DejaVu Serif", CAIRO_FONT_WEIGHT_BOLD, CAIRO_FONT_SLANT_NORMAL, 46, 318, 136);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 100, 0, 140);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.78);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.72, 0.38);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_move_to(cr, 210, 152);
    cairo_line_to(cr, 426, 152);
    SetColor(cr, Hex(0xE8C46A), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    CenteredText(cr, "PICTURE  \xC2\xB7  SOUND  \xC2\xB7  STORY", "DejaVu Sans", CAIRO_FONT_WEIGHT_NORMAL,
                 CAIRO_FONT_SLANT_NORMAL, 13, 318, 174);
    SetColor(cr, Hex(0xC8CCEE));
    cairo_fill(cr);
}

void DrawTitle(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    Rng rng(7);
    const SkyStop sky[] = {{0.0, Hex(0x0C1030)}, {0.45, Hex(0x1F2358)}, {0.72, Hex(0x4A3A78)},
                           {0.86, Hex(0x8A5E88)}, {1.0, Hex(0xD69A86)}};
    DrawSky(cr, 1024, 0, 700, sky, 5);
    cairo_rectangle(cr, 0, 700, 1024, 68);
    SetColor(cr, Hex(0xD69A86));
    cairo_fill(cr);
    // A faint river of stars across the sky, from upper right to lower left.
    for (int i = 0; i < 70; ++i) {
        const double t = rng.Unit();
        const double x = 1024 - t * 1100 + rng.Range(-60, 60), y = 40 + t * 420 + rng.Range(-50, 50);
        Glow(cr, x, y, rng.Range(40, 90), Hex(0x8C8CE0), 0.06);
    }
    // Text areas of the title screen stay calm: the title, "press start" and the F3 hint.
    const Rect quiet[] = {{120, 90, 380, 90}, {420, 340, 160, 40}, {340, 460, 300, 40}};
    DrawStarField(cr, {0, 0, 1024, 560}, 420, rng, quiet, 3);
    DrawCrescent(cr, 880, 118, 52, Hex(0xFBE6A6));
    // Hills behind the town.
    DrawHills(cr, -10, 1034, 590, 28, 768, Hex(0x3E3A72), Hex(0x2A2650), rng);
    DrawHills(cr, -10, 1034, 625, 18, 768, Hex(0x33305F), Hex(0x221F44), rng);
    DrawTitleTown(cr, rng);
    // The poet flies over the town, a trail of sparkles behind him.
    for (int i = 0; i < 14; ++i) {
        const double t = i / 13.0;
        const double x = 560 + t * 200, y = 560 - std::sin(t * 2.6) * 150 - t * 60;
        Twinkle(cr, x, y, 3 + t * 8, Hex(0xFFF0B8), 0.5 + t * 0.5);
    }
    cairo_save(cr);
    cairo_translate(cr, 650, 150);
    cairo_scale(cr, 4.2, 4.2);
    Glow(cr, 32, 34, 40, Hex(0xFFF0C8), 0.35);
    DrawPoet(cr, {PoetView::Right, true, false, false, -0.12});
    cairo_restore(cr);
    // A soft vignette.
    cairo_pattern_t* v = cairo_pattern_create_radial(512, 384, 300, 512, 384, 720);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.05, 0.03, 0.12, 0.0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.05, 0.03, 0.12, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

}  // namespace assetgen
