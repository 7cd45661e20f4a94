#pragma once
#include <string>

#include "platform/image_codec.h"

namespace platform {

using FontId = int;  // 0 is never a valid font

// Renders UTF-8 text with a named face. Faces the game names are mapped to installed
// Japanese fonts; unknown faces are found through the system's font matching.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    // height: cell height in pixels; weight: 0..1000, heavy weights draw bold.
    virtual FontId OpenFont(const std::string& faceUtf8, int height, int weight) = 0;
    virtual void CloseFont(FontId id) = 0;
    // One line of text as white glyphs with coverage in alpha. An empty line gives a 0-width image.
    virtual bool RenderLine(FontId id, const std::string& utf8, Image& out) = 0;
    virtual int LineHeight(FontId id) = 0;
};

}  // namespace platform
