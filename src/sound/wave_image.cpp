/*
 * Header lays out the 46 bytes that precede the samples and embeds FormatBlock at offset 20.
 * Numbers go in byte by byte, lowest first, so the result does not depend on the machine's byte
 * order.
 */
#include "sound/wave_image.h"

#include <algorithm>

namespace {

void PutLittle16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

void PutLittle32(std::uint8_t* at, std::uint32_t value) {
    // 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::array<std::uint8_t, WaveImage::kFormatBlockSize> WaveImage::FormatBlock() const {
    std::array<std::uint8_t, kFormatBlockSize> block{};
    PutLittle16(&block[0], 1);
    PutLittle16(&block[2], channels);
    PutLittle32(&block[4], rate);
    // Two bytes a sample: 44100 Hz in stereo gives 176400 bytes a second.
    PutLittle32(&block[8], rate * channels * 2u);
    PutLittle16(&block[12], static_cast<std::uint16_t>(channels * 2));
    PutLittle16(&block[14], 16);
    PutLittle16(&block[16], 0);
    return block;
}

std::array<std::uint8_t, WaveImage::kHeaderSize> WaveImage::Header() const {
    std::array<std::uint8_t, kHeaderSize> header{};
    std::copy_n("RIFF", 4, header.begin());
    // Counts what follows these first 8 bytes: 4 bytes of samples give 42, from a whole of 50.
    PutLittle32(&header[4], RiffSize());
    std::copy_n("WAVEfmt ", 8, header.begin() + 8);
    PutLittle32(&header[16], kFormatBlockSize);
    const auto block = FormatBlock();
    std::copy(block.begin(), block.end(), header.begin() + 20);
    std::copy_n("data", 4, header.begin() + 38);
    PutLittle32(&header[42], dataSize);
    return header;
}
