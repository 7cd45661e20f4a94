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
    // What Decode would refuse without decoding a pixel (empty data, a picture cut short, too
    // large or with a damaged header), in the same words; true does not promise a picture.
    virtual bool Check(const std::uint8_t* data, std::size_t size, std::string& error) = 0;
    virtual bool EncodePng(const Image& image, std::vector<std::uint8_t>& out) = 0;
};

}  // namespace platform
