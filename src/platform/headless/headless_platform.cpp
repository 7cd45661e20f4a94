/*
 * Hands out a table of pointers to the services this object owns, so the object must outlive every
 * user of that table, and saves images as PNG files.
 */
#include "platform/headless/headless_platform.h"

#include <cstdio>
#include <vector>

namespace platform {

Platform HeadlessPlatform::Services() {
    Platform services;
    services.window = &window_;
    services.clock = &clock_;
    services.renderer = &renderer_;
    services.images = &images_;
    services.fonts = &fonts_;
    services.keyboard = &keyboard_;
    services.joystick = &joystick_;
    services.files = &files_;
    services.audio = &audio_;
    services.midi = &midi_;
    return services;
}

bool HeadlessPlatform::SavePng(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> png;
    // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
    // as it was.
    if (!images_.EncodePng(image, png)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace platform
