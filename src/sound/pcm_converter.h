#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The layout of PCM samples in a sound: unsigned 8-bit or signed 16-bit little-endian,
// interleaved channels.
struct PcmFormat {
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;

    std::uint32_t BlockAlign() const { return channels * (bits / 8u); }
    // What the mixer takes: 1 to 8 channels, 8 or 16 bits, 1,000 to 192,000 Hz.
    bool IsPlayable() const;
};

// Turns PCM of any playable format into the output's format (44,100 Hz stereo signed 16-bit):
// mono is heard on both sides, more than two channels keep the front pair, other rates are
// resampled by linear interpolation. Data may come in pieces of any size.
class PcmConverter {
public:
    explicit PcmConverter(PcmFormat from);

    // Appends the frames converted from `size` bytes; a split frame waits for the next piece.
    void Push(const std::uint8_t* bytes, std::size_t size, std::vector<std::int16_t>& out);
    // Appends what the resampler still holds and starts afresh, as at the end of the data.
    void Finish(std::vector<std::int16_t>& out);
    // The most frames that Push and Finish together can append for `size` bytes.
    std::size_t MostFramesFor(std::size_t size) const;

private:
    void Frame(const std::uint8_t* frame, std::int32_t& left, std::int32_t& right) const;
    void Resample(std::int32_t left, std::int32_t right, std::vector<std::int16_t>& out);

    PcmFormat from_;
    std::uint64_t step_ = 0;  // input frames per output frame, 32.32 fixed point
    std::uint64_t phase_ = 0;
    bool havePrevious_ = false;
    std::int32_t previous_[2] = {0, 0};
    std::vector<std::uint8_t> partial_;
};
