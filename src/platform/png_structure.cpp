/*
 * Tells by the first eight bytes whether data is a PNG, and walks its chunks by their length
 * fields. The walk only measures: CRCs are not computed, chunk order is not judged, and bytes
 * after IEND are ignored.
 */
#include "platform/png_structure.h"

#include <cstring>

namespace platform {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kLargestChunk = 0x7FFFFFFFu;  // chunk lengths are 31-bit

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool LooksLikePng(const std::uint8_t* data, std::size_t size) {
    return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool CheckPngChunks(const std::uint8_t* data, std::size_t size, std::string& error) {
    if (!LooksLikePng(data, size)) {
        error = "not a PNG image";
        return false;
    }
    std::size_t at = sizeof kSignature;
    for (;;) {
        // The position never passes size, as each chunk is checked before it is stepped over, so
        // the subtraction cannot wrap.
        if (size - at < 8) {
            error = "PNG image ends before its IEND chunk (cut short at byte " + std::to_string(size) + ")";
            return false;
        }
        const std::uint32_t length = BigEndian32(data + at);
        const bool isEnd = std::memcmp(data + at + 4, "IEND", 4) == 0;
        if (length > kLargestChunk) {
            error = "PNG chunk at byte " + std::to_string(at) + " has an impossible length";
            return false;
        }
        // Type and length are read; data and CRC must follow inside the file.
        if (std::uint64_t{length} + 4 > size - at - 8) {
            error = "PNG chunk at byte " + std::to_string(at) + " runs past the end of the file";
            return false;
        }
        // Length and type, data, CRC: a first chunk at 8 with 13 data bytes puts the next at 33.
        // IEND counts only after this, once it is known to be whole.
        at += 8 + std::size_t{length} + 4;
        if (isEnd) return true;
    }
}

}  // namespace platform
