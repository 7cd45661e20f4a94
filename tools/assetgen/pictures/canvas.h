#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// An ARGB image surface with its drawing context; owns both.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool ok() const;

    // Fills the whole surface with one opaque colour (0xRRGGBB).
    void Clear(uint32_t rgb);
    // Pixel access in 0xAARRGGBB (premultiplied, as cairo stores it).
    uint32_t Pixel(int x, int y);
    // Moves every opaque pixel of exactly the key colour one step off it, so the loader
    // keeps it; used where the key colour must not punch holes into a picture.
    void AvoidKey(uint32_t argbKey);
    // Fully transparent pixels become the opaque key colour, the way the game's loader marks
    // what it must not draw; partly transparent pixels (soft edges, glows) keep their alpha.
    void KeyTransparent(uint32_t argbKey);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// The PNG bytes of the surface; a picture without any transparency is stored as plain RGB.
bool EncodePng(cairo_surface_t* surface, std::vector<unsigned char>& png, std::string& error);
// Writes the bytes with every byte inverted (255 - b), the game's storage form.
bool WriteInverted(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace assetgen
