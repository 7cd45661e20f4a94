/*
 * Wraps an ARGB32 cairo surface and its drawing context, and turns finished surfaces into PNG
 * bytes and files. The pixel passes work on the surface memory directly, so they flush pending
 * drawing first, and those that write mark the surface dirty afterwards. For a colour-keyed
 * picture, AvoidKey has to run before KeyTransparent: in the other order it would nudge away the
 * key pixels just filled in. EncodePng collects the PNG in memory, and WriteInverted stores a byte
 * vector with each byte inverted.
 */
#include "canvas.h"

#include <cstdio>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Cairo reports failure through a sticky status rather than a null pointer, so one check after
// drawing also catches earlier errors.
bool Canvas::ok() const {
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

void Canvas::Clear(uint32_t rgb) {
    cairo_save(cr_);
    // SOURCE replaces the old pixels, alpha included, instead of blending; the save and restore
    // keep the caller's operator and source.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

// The caller must keep x and y inside the canvas. The result is a native-endian 0xAARRGGBB value
// with premultiplied colour.
uint32_t Canvas::Pixel(int x, int y) {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
}

void Canvas::AvoidKey(uint32_t argbKey) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // One step towards the middle grey on the green channel: invisible, but not the key.
    const uint32_t green = (argbKey >> 8) & 0xFF;
    // Stepping towards the middle cannot overflow the byte: green 0 becomes 1, 255 becomes 254.
    // Key 0xFFFF0000 thus gives 0xFFFF0100.
    const uint32_t nudged = (argbKey & 0xFFFF00FFu) | ((green >= 128 ? green - 1 : green + 1) << 8);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x)
            if (row[x] == argbKey) row[x] = nudged;
    }
    cairo_surface_mark_dirty(surface_);
}

// Only pixels with alpha 0 take the key; partly transparent edge pixels keep their blended value.
void Canvas::KeyTransparent(uint32_t argbKey) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x)
            if ((row[x] >> 24) == 0) row[x] = argbKey;
    }
    cairo_surface_mark_dirty(surface_);
}

namespace {

// Cairo delivers the PNG in pieces, so each call appends to the vector passed as closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

bool Opaque(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

bool EncodePng(cairo_surface_t* surface, std::vector<unsigned char>& png, std::string& error) {
    png.clear();
    cairo_status_t status;
    // A fully opaque picture is copied to RGB24 so that the PNG has no alpha channel; a single
    // pixel below alpha 255 keeps the surface as it is.
    if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 && Opaque(surface)) {
        cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(surface),
                                                          cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(rgb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        status = cairo_surface_write_to_png_stream(rgb, AppendBytes, &png);
        cairo_surface_destroy(rgb);
    } else {
        status = cairo_surface_write_to_png_stream(surface, AppendBytes, &png);
    }
    // On failure png may still hold the part already encoded.
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("PNG encoding failed: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool WriteInverted(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::vector<unsigned char> inverted(bytes.size());
    // 255 - b is its own inverse, so the same step restores the data: 0x89 becomes 0x76 and back.
    for (size_t i = 0; i < bytes.size(); ++i) inverted[i] = static_cast<unsigned char>(255 - bytes[i]);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    const bool written = std::fwrite(inverted.data(), 1, inverted.size(), file) == inverted.size();
    // Closing flushes buffered data and can fail by itself, so it is checked too, and it happens
    // even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace assetgen
