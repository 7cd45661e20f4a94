/*
 * Converts PCM one frame at a time: Push rejoins frames split between calls, Frame takes the front
 * pair as 16-bit values, and the pair goes straight out or through Resample. State is carried from
 * push to push, so pieces must come in order, and Finish must close one sound before the next
 * begins. The format has to be playable, as its block size and rate serve as divisors.
 */
#include "sound/pcm_converter.h"

#include <algorithm>

#include "platform/audio_output.h"

namespace {

// One whole input frame in 32.32 fixed point.
constexpr std::uint64_t kOne = 1ull << 32;

std::int32_t Sample(const std::uint8_t* at, std::uint16_t bits) {
    // Unsigned 8-bit silence is 128: 128 becomes 0, 0 becomes -32,768 and 255 becomes 32,512.
    if (bits == 8) return (static_cast<std::int32_t>(at[0]) - 128) * 256;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

}  // namespace

bool PcmFormat::IsPlayable() const {
    return channels >= 1 && channels <= 8 && (bits == 8 || bits == 16) && rate >= 1000 && rate <= 192000;
}

PcmConverter::PcmConverter(PcmFormat from) : from_(from) {
    step_ = (static_cast<std::uint64_t>(from.rate) << 32) / platform::AudioOutput::kSampleRate;
}

void PcmConverter::Frame(const std::uint8_t* frame, std::int32_t& left, std::int32_t& right) const {
    const std::uint32_t width = from_.bits / 8u;
    left = Sample(frame, from_.bits);
    right = from_.channels == 1 ? left : Sample(frame + width, from_.bits);
}

void PcmConverter::Resample(std::int32_t left, std::int32_t right, std::vector<std::int16_t>& out) {
    // Interpolation needs two frames, so the first is only held.
    if (!havePrevious_) {
        previous_[0] = left;
        previous_[1] = right;
        havePrevious_ = true;
        return;
    }
    // Emits the output frames that fall between the held frame and the new one. At 22,050 Hz the
    // step is 0.5, so phases 0 and 0.5 give two. At 88,200 Hz the step is 2: one comes out, the
    // phase is left at 1.0, and the next input frame gives none.
    while (phase_ < kOne) {
        const std::int64_t f = static_cast<std::int64_t>(phase_ >> 16);
        out.push_back(static_cast<std::int16_t>(previous_[0] + (((left - previous_[0]) * f) >> 16)));
        out.push_back(static_cast<std::int16_t>(previous_[1] + (((right - previous_[1]) * f) >> 16)));
        phase_ += step_;
    }
    phase_ -= kOne;
    previous_[0] = left;
    previous_[1] = right;
}

void PcmConverter::Push(const std::uint8_t* bytes, std::size_t size, std::vector<std::int16_t>& out) {
    const std::size_t block = from_.BlockAlign();
    const bool direct = from_.rate == static_cast<std::uint32_t>(platform::AudioOutput::kSampleRate);
    auto convert = [&](const std::uint8_t* frame) {
        std::int32_t left = 0;
        std::int32_t right = 0;
        Frame(frame, left, right);
        if (direct) {
            out.push_back(static_cast<std::int16_t>(left));
            out.push_back(static_cast<std::int16_t>(right));
        } else {
            Resample(left, right, out);
        }
    };
    if (!partial_.empty()) {
        const std::size_t take = std::min(block - partial_.size(), size);
        partial_.insert(partial_.end(), bytes, bytes + take);
        bytes += take;
        size -= take;
        // The piece was used up without completing the frame.
        if (partial_.size() < block) return;
        convert(partial_.data());
        partial_.clear();
    }
    const std::size_t whole = size / block;
    // Grown geometrically: exact reserves on many small pushes would copy the output each time.
    const std::size_t needed = out.size() + MostFramesFor(size) * 2;
    if (needed > out.capacity()) out.reserve(std::max(needed, out.capacity() * 2));
    for (std::size_t i = 0; i < whole; ++i) convert(bytes + i * block);
    partial_.assign(bytes + whole * block, bytes + size);
}

void PcmConverter::Finish(std::vector<std::int16_t>& out) {
    if (havePrevious_) {
        // The last frame has no successor to lean towards, so its value is repeated for the rest
        // of its span.
        while (phase_ < kOne) {
            out.push_back(static_cast<std::int16_t>(previous_[0]));
            out.push_back(static_cast<std::int16_t>(previous_[1]));
            phase_ += step_;
        }
    }
    havePrevious_ = false;
    phase_ = 0;
    partial_.clear();
}

std::size_t PcmConverter::MostFramesFor(std::size_t size) const {
    const std::size_t frames = (size + partial_.size()) / from_.BlockAlign() + 1;
    if (from_.rate == static_cast<std::uint32_t>(platform::AudioOutput::kSampleRate)) return frames;
    // An upper bound: 100 bytes of 8-bit mono at 22,050 Hz give 101 * 2 + 2 = 204, while Push and
    // Finish append 200.
    return frames * platform::AudioOutput::kSampleRate / from_.rate + 2;
}
