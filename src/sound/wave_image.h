#pragma once
#include <array>
#include <cstdint>

// The RIFF WAVE form given to a decoded Ogg Vorbis sound: a 46-byte header (with an 18-byte
// format block) followed by signed 16-bit little-endian samples.
struct WaveImage {
    static constexpr std::uint32_t kHeaderSize = 46;
    static constexpr std::uint32_t kFormatBlockSize = 18;

    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t dataSize = 0;

    std::uint32_t RiffSize() const { return dataSize + 38; }
    std::uint32_t DeclaredSize() const { return dataSize + kHeaderSize; }
    // Format tag 1, channels, rate, byte rate, block alignment, 16 bits, no extra bytes.
    std::array<std::uint8_t, kFormatBlockSize> FormatBlock() const;
    std::array<std::uint8_t, kHeaderSize> Header() const;
};

void PutLittle32(std::uint8_t* at, std::uint32_t value);
