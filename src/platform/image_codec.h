#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
};

class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // Recognises the format from the content (PNG, BMP, JPEG, TGA). False with a reason on failure.
    virtual bool Decode(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) = 0;
    virtual bool EncodePng(const Image& image, std::vector<std::uint8_t>& out) = 0;
};

}  // namespace platform
