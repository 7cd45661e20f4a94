/*
 * Turns a sound into the bytes of a complete WAVE file in memory. The samples are converted to 16
 * bits first, because their number fixes both the buffer's size and the lengths in the header. A
 * writer then fills the buffer front to back, so the order of the calls is the layout of the file.
 */
#include "wave_file.h"

#include <cstring>

namespace assetgen {
namespace {

constexpr std::size_t kHeaderBytes = 44;

// Fills a buffer of known size front to back.
class ByteWriter {
public:
    // The vector must already have its full size, since the writer stores into it and never grows
    // it.
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Tag(const char* tag) {
        std::memcpy(out_.data() + at_, tag, 4);
        at_ += 4;
    }
    void LittleEndian(std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out_[at_++] = (value >> (8 * i)) & 0xFF;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> WriteWaveFile(const Pcm& pcm) {
    const auto samples = ToInt16(pcm);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(pcm.channels);
    const auto rate = static_cast<std::uint32_t>(pcm.rate);
    std::vector<std::uint8_t> out(kHeaderBytes + dataBytes);
    ByteWriter w(out);
    w.Tag("RIFF");
    // Counts what follows this field, so the tag and the length itself are left out: 200 data
    // bytes give 236 in a file of 244.
    w.LittleEndian(kHeaderBytes - 8 + dataBytes, 4);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.LittleEndian(16, 4);
    w.LittleEndian(1, 2);
    w.LittleEndian(channels, 2);
    w.LittleEndian(rate, 4);
    w.LittleEndian(rate * channels * 2, 4);
    w.LittleEndian(channels * 2, 2);
    w.LittleEndian(16, 2);
    w.Tag("data");
    w.LittleEndian(dataBytes, 4);
    for (std::int16_t s : samples) w.LittleEndian(static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace assetgen
