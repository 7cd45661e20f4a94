/*
 * Draws one star icon and exports it in two forms: PNG files in three sizes, and a C++ header
 * holding the pixels as numbers. Both writers call DrawIcon, which works in 32-unit coordinates;
 * WriteIconFiles scales the canvas beforehand, while WriteIconHeader draws at one unit per pixel.
 * Either stops at its first failure with a message in error, and files already written stay on
 * disk.
 */
#include <cstdio>
#include <filesystem>
#include <vector>

#include "canvas.h"
#include "paint.h"
#include "pictures.h"

namespace assetgen {

namespace {

constexpr int kIconSize = 32;

// A plump golden star with a sleepy smile, on a clear background.
void DrawIcon(cairo_t* cr) {
    Glow(cr, 16, 16.5, 16, Hex(0xFFE9A0), 0.55);
    StarPath(cr, 16, 17, 14.5, 7.0);
    // The path is kept after filling so that the outline can stroke the same star; the outline
    // then clears it, and the face starts with an empty path.
    FillShaded(cr, Hex(0xFFD45A), 16, 17, 14, true);
    Outline(cr, 1.6, false, Hex(0x6A4418));
    // Both eyes and the mouth gather as separate strokes in one path, which the single Outline
    // call after the mouth draws.
    for (double ex : {12.6, 19.4}) {
        cairo_move_to(cr, ex - 1.5, 16.6);
        cairo_curve_to(cr, ex - 0.8, 18.0, ex + 0.8, 18.0, ex + 1.5, 16.6);
    }
    cairo_move_to(cr, 14.6, 20.4);
    cairo_curve_to(cr, 15.4, 21.6, 16.6, 21.6, 17.4, 20.4);
    Outline(cr, 1.0, false, Hex(0x5A3418));
    for (double cx : {10.8, 21.2}) {
        EllipsePath(cr, cx, 19.6, 1.6, 0.9);
        SetColor(cr, Hex(0xF58A7A), 0.6);
        cairo_fill(cr);
    }
}

}  // namespace

bool WriteIconFiles(const std::string& iconsDir, std::string& error) {
    for (int size : {48, 128, 256}) {
        Canvas canvas(size, size);
        // The drawing is made on a 32-pixel grid; larger icons are the same shapes scaled up.
        cairo_scale(canvas.cr(), size / static_cast<double>(kIconSize), size / static_cast<double>(kIconSize));
        DrawIcon(canvas.cr());
        std::vector<unsigned char> png;
        if (!canvas.ok() || !EncodePng(canvas.surface(), png, error)) {
            // EncodePng supplies its own message; this text covers the case where the canvas
            // failed and error is still empty.
            if (error.empty()) error = "icon drawing failed";
            return false;
        }
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(iconsDir) / "hicolor" / sizeName / "apps";
        std::error_code failed;
        // The result is not tested here: if the folder is missing, the fopen below fails and
        // reports the path.
        std::filesystem::create_directories(folder, failed);
        const std::string path = (folder / "tessaloon.png").string();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) {
            error = "cannot create " + path;
            return false;
        }
        const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
        // fclose comes first in the test so that the file is closed even after a short write.
        // Buffered bytes may reach the disk only at this point, so its result counts as part of
        // the write.
        if (std::fclose(file) != 0 || !written) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

bool WriteIconHeader(const std::string& headerPath, std::string& error) {
    Canvas canvas(kIconSize, kIconSize);
    DrawIcon(canvas.cr());
    if (!canvas.ok()) {
        error = "icon drawing failed";
        return false;
    }
    std::FILE* file = std::fopen(headerPath.c_str(), "w");
    if (!file) {
        error = "cannot create " + headerPath;
        return false;
    }
    std::fprintf(file,
                 "// Drawn by assetgen: the window icon, %d x %d RGBA, rows from the top.\n"
                 "#pragma once\n\n"
                 "inline constexpr int kWindowIconSize = %d;\n"
                 "inline constexpr unsigned char kWindowIcon[%d * %d * 4] = {\n",
                 kIconSize, kIconSize, kIconSize, kIconSize, kIconSize);
    for (int y = 0; y < kIconSize; ++y) {
        std::fprintf(file, "   ");
        for (int x = 0; x < kIconSize; ++x) {
            // Cairo keeps premultiplied ARGB; the icon wants straight RGBA.
            const uint32_t p = canvas.Pixel(x, y);
            const unsigned a = p >> 24;
            // Undoes the premultiplication with rounding: alpha 128 and stored 64 give (64 * 255 +
            // 64) / 128 = 128. Alpha 0 yields 0, which avoids a division by zero.
            auto straight = [a](unsigned c) { return a ? (c * 255 + a / 2) / a : 0u; };
            std::fprintf(file, " %u,%u,%u,%u,", straight((p >> 16) & 0xFF), straight((p >> 8) & 0xFF),
                         straight(p & 0xFF), a);
        }
        std::fprintf(file, "\n");
    }
    std::fprintf(file, "};\n");
    if (std::fclose(file) != 0) {
        error = "cannot write " + headerPath;
        return false;
    }
    return true;
}

}  // namespace assetgen
