/*
 * Draws the printable ASCII characters into the glyph sheet, and maps characters to codes and
 * codes to cells. DrawGlyphSheet asks GlyphCode and GlyphCell for the position, so the sheet and
 * those two functions have to change together. DrawGlyph then centres one letter in its cell,
 * narrowing it if its ink is too wide.
 */
#include "glyphs.h"

#include <cmath>
#include <cstring>

#include "paint.h"

namespace assetgen {

namespace {

constexpr int kCell = 32;
constexpr int kUnknownCode = 75;
constexpr int kSpaceCode = 100;
constexpr double kFontHeight = 25.0;   // capitals come out about 18 px tall
constexpr double kFontWidth = 17.5;    // a condensed face: the game's pen advances 10 or 12 px
constexpr double kMaxInkWidth = 12.0;
constexpr double kBaseline = 25.0;

struct Symbol {
    char c;
    int code;
};

constexpr Symbol kSymbols[] = {
    {'.', 70}, {'!', 71}, {'?', 72}, {'+', 73}, {'-', 74}, {'*', kUnknownCode}, {'/', 76},
    {':', 77}, {';', 78}, {'@', 79}, {'#', 80}, {'$', 81}, {'%', 82}, {'&', 83}, {'\'', 84},
    {'"', 85}, {'\\', 86}, {'(', 87}, {')', 88}, {',', 89}, {'=', 90}, {' ', kSpaceCode},
};

void DrawGlyph(cairo_t* cr, char c, int cellX, int cellY) {
    const char text[2] = {c, 0};
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, kFontWidth, kFontHeight);
    cairo_set_font_matrix(cr, &m);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    double squeeze = 1.0;
    // Only the width shrinks, so letter heights stay equal: ink 15 wide gives a squeeze of 0.8 and
    // a font width of 14. The extents are measured again because the bearing changes too.
    if (ext.width > kMaxInkWidth) {
        squeeze = kMaxInkWidth / ext.width;
        cairo_matrix_init_scale(&m, kFontWidth * squeeze, kFontHeight);
        cairo_set_font_matrix(cr, &m);
        cairo_text_extents(cr, text, &ext);
    }
    // Centres the ink, not the advance: with bearing 1 and width 10 the pen starts at 10, and the
    // ink spans 11 to 21 around the middle, 16.
    const double x = cellX + kCell / 2.0 - (ext.x_bearing + ext.width / 2.0);
    const double y = cellY + kBaseline;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    // A faint halo first, so the letter edges melt softly into the dark.
    SetColor(cr, Hex(0x8890B8), 0.35);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    FillVertical(cr, Hex(0xFFFFFF), Hex(0xD9DCEE), cellY + 6, cellY + 31);
    cairo_restore(cr);
}

}  // namespace

// Codes fill just the first ten columns of a 16-column sheet: code 75 becomes 5 + 7 * 16 = 117,
// which is column 5 of row 7.
int GlyphCell(int code) { return code % 10 + (code / 10) * 16; }

int GlyphCode(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 30 + (c - 'a');
    if (c >= '0' && c <= '9') return 60 + (c - '0');
    for (const Symbol& s : kSymbols)
        if (s.c == c) return s.code;
    return kUnknownCode;
}

void DrawGlyphSheet(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    for (int c = 33; c < 127; ++c) {
        const int code = GlyphCode(static_cast<char>(c));
        // Characters without a code of their own, such as '<', share the cell of '*' and would be
        // painted over it.
        if (code == kUnknownCode && c != '*') continue;
        const int cell = GlyphCell(code);
        DrawGlyph(cr, static_cast<char>(c), (cell % 16) * kCell, (cell / 16) * kCell);
    }
}

void DrawWhite(Canvas& canvas) { canvas.Clear(0xFFFFFF); }

}  // namespace assetgen
