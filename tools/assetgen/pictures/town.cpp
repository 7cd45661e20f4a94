#include "town.h"

#include <cmath>

#include "paint.h"
#include "scenery.h"

namespace assetgen {

namespace {

struct Light {
    bool dawn;
    Rgb tint;       // laid over everything at the end
    double tintAlpha;
    double windowGlow;
};

Rgb Glass(const Light& light) { return light.windowGlow > 0.3 ? Hex(0xFFE2A0) : Hex(0xBCD8EE); }

void Cobbles(cairo_t* cr, Rng& rng, const Light& light) {
    cairo_rectangle(cr, 0, 520, 1024, 248);
    FillVertical(cr, Hex(0xD8C0A0), Hex(0xB89878), 520, 768);
    double y = 526;
    int row = 0;
    while (y < 768) {
        const double h = 8 + (y - 520) * 0.06, w = h * 2.3;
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

void Fountain(cairo_t* cr, const Light& light) {
    EllipsePath(cr, 512, 600, 130, 30);
    FillVertical(cr, Hex(0xE0D8E8), Hex(0xB0A8C0), 570, 630, true);
    Outline(cr, 2.4);
    EllipsePath(cr, 512, 594, 112, 22);
    FillVertical(cr, Hex(0x8AC4E8), Hex(0x5A9AD0), 572, 616, true);
    Outline(cr, 1.8);
    cairo_rectangle(cr, 500, 520, 24, 74);
    FillVertical(cr, Hex(0xE8E0F0), Hex(0xB8B0C8), 520, 594, true);
    Outline(cr, 2.2);
    EllipsePath(cr, 512, 522, 40, 10);
    FillVertical(cr, Hex(0xE8E0F0), Hex(0xB8B0C8), 512, 532, true);
    Outline(cr, 2.2);
    // Water arcs.
    SetColor(cr, Hex(0xC8E8FA), 0.9);
    cairo_set_line_width(cr, 3);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, 512, 500);
        cairo_curve_to(cr, 512 + side * 20, 470, 512 + side * 60, 480, 512 + side * 80, 590);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 512, 520);
    cairo_line_to(cr, 512, 480);
    cairo_stroke(cr);
    StarPath(cr, 512, 470, 14, 6);
    SetColor(cr, Hex(0xFFE27A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
    if (light.dawn) Glow(cr, 512, 470, 40, Hex(0xFFF0B0), 0.6);
}

void LampPost(cairo_t* cr, double x, double baseY, const Light& light) {
    cairo_rectangle(cr, x - 4, baseY - 170, 8, 170);
    SetColor(cr, Hex(0x4A4A6A));
    cairo_fill_preserve(cr);
    Outline(cr, 1.8);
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

void Bunting(cairo_t* cr, double x0, double y0, double x1, double y1, Rng& rng) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + 40, x0 + (x1 - x0) * 0.7, y1 + 40, x1, y1);
    Outline(cr, 1.4);
    const Rgb colors[] = {Hex(0xF08A8A), Hex(0xF4D070), Hex(0x8AC0F0), Hex(0x9AD09A), Hex(0xD8A0E8)};
    for (int i = 1; i < 12; ++i) {
        const double t = i / 12.0;
        const double u = 1 - t;
        const double x = u * u * u * x0 + 3 * u * u * t * (x0 + (x1 - x0) * 0.3) +
                         3 * u * t * t * (x0 + (x1 - x0) * 0.7) + t * t * t * x1;
        const double y = u * u * u * y0 + 3 * u * u * t * (y0 + 40) + 3 * u * t * t * (y1 + 40) + t * t * t * y1;
        cairo_move_to(cr, x - 8, y);
        cairo_line_to(cr, x + 8, y);
        cairo_line_to(cr, x, y + 18);
        cairo_close_path(cr);
        SetColor(cr, colors[rng.Int(0, 4)]);
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
}

// The painter's atelier: a big round window and a palette sign.
void Atelier(cairo_t* cr, Rng& rng, const Light& light) {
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
        cairo_move_to(cr, 770 + i * 29, 440);
        cairo_line_to(cr, 770 + (i + 1) * 29, 440);
        cairo_line_to(cr, 770 + (i + 1) * 29 + 4, 476);
        cairo_curve_to(cr, 770 + i * 29 + 22, 484, 770 + i * 29 + 10, 484, 770 + i * 29 + 4, 476);
        cairo_close_path(cr);
        SetColor(cr, i % 2 ? Hex(0xF8F0E4) : Hex(0x6AA8C8));
        cairo_fill_preserve(cr);
        Outline(cr, 1.6);
    }
    cairo_move_to(cr, 770, 300);
    cairo_line_to(cr, 730, 300);
    Outline(cr, 3);
    cairo_save(cr);
    cairo_translate(cr, 738, 304);
    RoundedRectPath(cr, -26, 6, 52, 56, 10);
    FillShaded(cr, Hex(0x5A78A8), 0, 30, 30, true);
    Outline(cr, 2.2);
    cairo_restore(cr);
    // A lyre painted on the sign.
    cairo_save(cr);
    cairo_translate(cr, 738, 354);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 4, 0);
        cairo_curve_to(cr, side * 20, -2, side * 20, -26, side * 10, -36);
    }
    cairo_move_to(cr, -12, -32);
    cairo_line_to(cr, 12, -32);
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
        cairo_rectangle(cr, 812 + i * 9, 498 + (i % 2) * 6, 6, 34 - (i % 2) * 6);
        SetColor(cr, Hex(0xE8C060));
        cairo_fill_preserve(cr);
        Outline(cr, 1.2);
    }
    cairo_move_to(cr, 856, 528);
    cairo_line_to(cr, 884, 500);
    Outline(cr, 4);
}

void Town(Canvas& canvas, const Light& light) {
    cairo_t* cr = canvas.cr();
    Rng rng(light.dawn ? 808 : 101);
    if (light.dawn) {
        const SkyStop sky[] = {{0, Hex(0x4A4C8E)}, {0.35, Hex(0x9A7AB8)}, {0.65, Hex(0xF4A8A8)}, {1, Hex(0xFFDC9A)}};
        DrawSky(cr, 1024, 0, 420, sky, 4);
        DrawStarField(cr, {0, 0, 1024, 150}, 70, rng);
        Glow(cr, 512, 330, 380, Hex(0xFFE8B0), 0.75);
        cairo_arc(cr, 512, 330, 70, 0, 2 * M_PI);
        SetColor(cr, Hex(0xFFF0C0));
        cairo_fill(cr);
        // Sun rays.
        for (int i = 0; i < 16; ++i) {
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
    const HouseStyle far{light.dawn ? Hex(0xD8B8C8) : Hex(0xE6D8C4), light.dawn ? Hex(0xA07898) : Hex(0xB87A6A),
                         Glass(light), light.windowGlow * 0.6};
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
    Bunting(cr, 250, 300, 780, 300, rng);
    Atelier(cr, rng, light);
    Shop(cr, rng, light);
    Cobbles(cr, rng, light);
    Fountain(cr, light);
    LampPost(cr, 170, 600, light);
    LampPost(cr, 860, 600, light);
    // Flower boxes along the front.
    for (int i = 0; i < 10; ++i) {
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
    cairo_set_source_rgba(cr, light.tint.r, light.tint.g, light.tint.b, light.tintAlpha);
    cairo_paint(cr);
    // The top left stays a little darker, where the hub shows its numbers.
    cairo_pattern_t* v = cairo_pattern_create_radial(190, 180, 40, 190, 180, 360);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.1, 0.08, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.1, 0.08, 0.2, 0.0);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

}  // namespace

void DrawTownDay(Canvas& canvas) { Town(canvas, {false, Hex(0xFFD8A0), 0.08, 0.0}); }

void DrawTownDawn(Canvas& canvas) { Town(canvas, {true, Hex(0xF8B0C0), 0.12, 0.8}); }

}  // namespace assetgen
