/*
 * Renders the whole catalogue into one PNG for checking by eye. Pictures are drawn one after
 * another on a canvas of their own, have their key colour turned back into transparency, and are
 * scaled onto a tile with a checkerboard behind, grid lines on top and two lines of text below.
 * The first picture that fails to render stops the run with its error, before the PNG is written.
 */
#include <algorithm>
#include <cstdio>
#include <vector>

#include "canvas.h"
#include "catalog.h"
#include "paint.h"
#include "pictures.h"

namespace assetgen {

namespace {

// In pixels: the square a picture is fitted into, the text strip below it and the space between
// tiles. The text baselines at 14 and 28 below the square have to fit into kLabel.
constexpr int kTile = 256;
constexpr int kLabel = 34;
constexpr int kGap = 12;
constexpr int kColumns = 8;

// Key-coloured pixels become see-through, so the checkerboard shows what the game will not draw.
void PunchKey(Canvas& canvas, uint32_t key) {
    // Cairo needs a flush before its pixels are touched directly and mark_dirty afterwards, or
    // pending drawing and cached copies may not match the memory.
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < canvas.height(); ++y) {
        // Rows are stride bytes apart, so the offset is added to the byte pointer before the cast
        // to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x)
            if (row[x] == key) row[x] = 0;
    }
    cairo_surface_mark_dirty(canvas.surface());
}

void DrawTile(cairo_t* cr, const PictureEntry& entry, Canvas& picture, double x, double y) {
    // Capped at 1, so small pictures keep their size and are centred: 1024 x 768 gets min(0.25,
    // 0.33) = 0.25 and becomes 256 x 192, while 64 x 32 stays as it is with 96 free pixels on its
    // left.
    const double scale = std::min(1.0, std::min(double(kTile) / entry.width, double(kTile) / entry.height));
    const double w = entry.width * scale, h = entry.height * scale;
    const double ox = x + (kTile - w) / 2, oy = y + (kTile - h) / 2;
    for (int cy = 0; cy < h; cy += 8)
        for (int cx = 0; cx < w; cx += 8) {
            const bool dark = ((cx / 8) + (cy / 8)) % 2;
            cairo_set_source_rgb(cr, dark ? 0.36 : 0.46, dark ? 0.40 : 0.50, dark ? 0.36 : 0.46);
            cairo_rectangle(cr, ox + cx, oy + cy, std::min(8.0, w - cx), std::min(8.0, h - cy));
            cairo_fill(cr);
        }
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    // The filter belongs to the pattern made by the call above, so it has to be set after the
    // source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    if (entry.rows > 0 && entry.columns > 0) {
        cairo_set_source_rgba(cr, 0.2, 0.9, 1.0, 0.45);
        cairo_set_line_width(cr, 1.0);
        // Starting at 1 leaves out the outer edge, so a 1 x 1 grid gets no lines.
        for (int c = 1; c < entry.columns; ++c) {
            const double gx = ox + c * entry.cellWidth * scale;
            cairo_move_to(cr, gx, oy);
            cairo_line_to(cr, gx, oy + entry.rows * entry.cellHeight * scale);
        }
        for (int r = 1; r < entry.rows; ++r) {
            const double gy = oy + r * entry.cellHeight * scale;
            cairo_move_to(cr, ox, gy);
            cairo_line_to(cr, ox + entry.columns * entry.cellWidth * scale, gy);
        }
        cairo_stroke(cr);
    }
    char label[160];
    std::snprintf(label, sizeof label, "%s  %dx%d", entry.name, entry.width, entry.height);
    char grid[160];
    std::snprintf(grid, sizeof grid, "%d columns x %d rows of %dx%d  key %08X", entry.columns, entry.rows,
                  entry.cellWidth, entry.cellHeight, entry.colorKey);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.9);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, x, y + kTile + 14);
    cairo_show_text(cr, label);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, x, y + kTile + 28);
    cairo_show_text(cr, grid);
}

}  // namespace

bool WriteContactSheet(const std::string& pngPath, std::string& error) {
    const auto& pictures = Catalog();
    const int count = static_cast<int>(pictures.size());
    // Rounds up so that a part-filled last row gets space: 41 pictures in 8 columns need (41 + 7)
    // / 8 = 6 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * (kTile + kGap) + kGap, rows * (kTile + kLabel + kGap) + kGap);
    sheet.Clear(0x202428);
    for (int i = 0; i < count; ++i) {
        const PictureEntry& entry = pictures[i];
        Canvas picture(entry.width, entry.height);
        if (!Render(entry, picture, error)) return false;
        PunchKey(picture, entry.colorKey);
        DrawTile(sheet.cr(), entry, picture, kGap + (i % kColumns) * (kTile + kGap),
                 kGap + (i / kColumns) * (kTile + kLabel + kGap));
    }
    if (!sheet.ok()) {
        error = "contact sheet drawing failed";
        return false;
    }
    const cairo_status_t status = cairo_surface_write_to_png(sheet.surface(), pngPath.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pngPath + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace assetgen
