/*
 * Reads the sizes that picture files declare, and judges whether BMP and TGA headers can be
 * believed, without decoding a pixel. Fields are gathered byte by byte with Big (PNG, JPEG) or
 * Little (BMP, TGA), so neither alignment nor the host's byte order matters. DeclaredPictureSize
 * picks a reader by format and passes on what the header says, zero sides included. The two Check
 * functions are stricter and compare the declared pixels with the bytes present.
 */
#include "platform/picture_header.h"

namespace platform {
namespace {

std::uint32_t Big(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// Starts at the last byte, the highest one: 0x34 0x12 gives 0x1234. As with Big, the caller must
// have checked that the bytes exist.
std::uint32_t Little(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// Subtracts from unsigned zero because negating the lowest signed value would overflow: 0xFFFFFFFE
// (-2) gives 2, and 0x80000000 stays 0x80000000.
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

// Hops from marker to marker, starting after the two-byte start-of-image marker, until a frame
// header gives the size. The sides are written only on success.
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
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // ends at 20, where the next marker must start.
        const std::uint32_t length = Big(data + at + 2, 2);
        // 0xC4, 0xC8 and 0xCC lie in the frame range but are not frame headers (Huffman tables, a
        // reserved code, arithmetic conditioning).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > size) return false;
            // Marker, length and one byte of sample precision come first; the height is stored
            // before the width.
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
            // The sides follow the 8-byte signature and the first chunk's length and type, 4 bytes
            // each.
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

bool CheckBmpHeader(const std::uint8_t* data, std::size_t size, std::string& error) {
    constexpr std::size_t kFileHeader = 14;
    if (!data || size < kFileHeader + 12) {
        error = "BMP header is cut short";
        return false;
    }
    const std::uint32_t pixelsAt = Little(data + 10, 4), headerSize = Little(data + 14, 4);
    const bool headerKnown = headerSize == 12 || headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                             headerSize == 64 || headerSize == 108 || headerSize == 124;
    if (!headerKnown || size < kFileHeader + headerSize) {
        error = "BMP header is damaged";
        return false;
    }
    const bool old = headerSize == 12;
    std::uint32_t width = 0, height = 0;
    // The result can be ignored: at least 26 bytes are known to be present, enough for either
    // header form.
    BmpSize(data, size, width, height);
    const std::uint32_t planes = Little(data + (old ? 22 : 26), 2), depth = Little(data + (old ? 24 : 28), 2);
    const std::uint32_t compression = old ? 0 : Little(data + 30, 4);
    const bool depthKnown = depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    // 0 none, 1 and 2 run-length (8 and 4 bits), 3 and 6 bit fields.
    const bool compressionKnown = compression == 0 || compression == 1 || compression == 2 || compression == 3 ||
                                  compression == 6;
    if (planes != 1 || !depthKnown || !compressionKnown || width == 0 || height == 0 ||
        pixelsAt < kFileHeader + headerSize || pixelsAt > size) {
        error = "BMP header is damaged";
        return false;
    }
    if (compression == 0 || compression == 3 || compression == 6) {
        // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits are 72 bits, so (72 + 31)
        // / 32 * 4 = 12 bytes.
        const std::uint64_t rowBytes = (std::uint64_t{width} * depth + 31) / 32 * 4;
        if (size - pixelsAt < rowBytes * height) {
            error = "BMP data is cut short";
            return false;
        }
    }
    return true;
}

bool CheckTgaHeader(const std::uint8_t* data, std::size_t size, std::string& error) {
    constexpr std::size_t kHeader = 18;
    if (!data || size < kHeader) {
        error = "TGA header is cut short";
        return false;
    }
    const std::uint32_t idLength = data[0], colourMapType = data[1], imageType = data[2];
    const std::uint32_t mapLength = Little(data + 5, 2), mapDepth = data[7];
    const std::uint32_t width = Little(data + 12, 2), height = Little(data + 14, 2), depth = data[16];
    const bool mapped = imageType == 1 || imageType == 9;
    const bool known = mapped || imageType == 2 || imageType == 3 || imageType == 10 || imageType == 11;
    const bool depthKnown = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    // A colour map must be present exactly when the image type uses one; its indices must then be
    // 8 bits wide and its entries of a known depth.
    const bool mapSound = colourMapType == 0 ? (!mapped && mapLength == 0)
                                             : (colourMapType == 1 && mapped && depth == 8 && mapLength > 0 &&
                                                (mapDepth == 15 || mapDepth == 16 || mapDepth == 24 || mapDepth == 32));
    if (!known || !depthKnown || !mapSound || width == 0 || height == 0) {
        error = "TGA header is damaged";
        return false;
    }
    // Depths round up to whole bytes, so 15 bits take 2. Without a map its length is 0 here, and
    // so are its bytes.
    const std::uint64_t mapBytes = std::uint64_t{mapLength} * ((mapDepth + 7) / 8);
    const std::uint64_t pixelBytes = (depth + 7) / 8;
    const std::uint64_t pixels = std::uint64_t{width} * height;
    // Of the types let through above, 9, 10 and 11 are the run-length ones. 300 pixels at 24 bits
    // then need at least 3 packets of 4 bytes, 12 bytes in all, instead of 900.
    const bool runLength = imageType >= 9;
    // A run-length packet is one byte and one pixel, and makes at most 128 pixels.
    const std::uint64_t leastData = runLength ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    if (size - kHeader < idLength + mapBytes + leastData) {
        error = "TGA data is cut short";
        return false;
    }
    return true;
}

}  // namespace platform
