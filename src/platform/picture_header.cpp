#include "platform/picture_header.h"

namespace platform {
namespace {

std::uint32_t Big(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

std::uint32_t Little(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

std::uint32_t Magnitude(std::uint32_t stored) {
    const auto value = static_cast<std::int32_t>(stored);
    return value < 0 ? 0u - stored : stored;
}

bool BmpSize(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
    if (size < 18) return false;
    if (Little(data + 14, 4) == 12) {  // the old OS/2 header: 16-bit sides
        if (size < 22) return false;
        width = Little(data + 18, 2);
        height = Little(data + 20, 2);
        return true;
    }
    if (size < 26) return false;
    width = Magnitude(Little(data + 18, 4));
    height = Magnitude(Little(data + 22, 4));  // negative for rows stored top down
    return true;
}

bool JpegSize(const std::uint8_t* data, std::size_t size, std::uint32_t& width, std::uint32_t& height) {
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) {  // markers without a length
            at += 2;
            continue;
        }
        const std::uint32_t length = Big(data + at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > size) return false;
            height = Big(data + at + 5, 2);
            width = Big(data + at + 7, 2);
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool DeclaredPictureSize(PictureFormat format, const std::uint8_t* data, std::size_t size, std::uint32_t& width,
                         std::uint32_t& height) {
    if (!data) return false;
    switch (format) {
        case PictureFormat::Png:
            if (size < 24) return false;
            width = Big(data + 16, 4);
            height = Big(data + 20, 4);
            return true;
        case PictureFormat::Bmp:
            return BmpSize(data, size, width, height);
        case PictureFormat::Jpeg:
            return JpegSize(data, size, width, height);
        case PictureFormat::Tga:
            if (size < 18) return false;
            width = Little(data + 12, 2);
            height = Little(data + 14, 2);
            return true;
    }
    return false;
}

}  // namespace platform
