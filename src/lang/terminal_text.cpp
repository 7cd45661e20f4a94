#include "lang/terminal_text.h"

#include <cstdint>

namespace {

void Escape(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length of the valid UTF-8 character starting the bytes, and its code point; 0 when they
// start with no valid character (a stray continuation, an overlong form, a surrogate, past U+10FFFF).
std::size_t Character(std::string_view bytes, std::uint32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    std::uint32_t smallest = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) length = 2, smallest = 0x80, codePoint = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, smallest = 0x800, codePoint = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, smallest = 0x10000, codePoint = lead & 0x07;
    else return 0;
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

bool IsControl(std::uint32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

}  // namespace

std::string ForTerminal(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = Character(bytes, codePoint);
        if (length == 0 || IsControl(codePoint)) {
            // A C1 character is two bytes in UTF-8; both are written, as they stand in the input.
            const std::size_t shown = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < shown; ++i) Escape(out, static_cast<unsigned char>(bytes[i]));
            bytes.remove_prefix(shown);
            continue;
        }
        out.append(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return out;
}
