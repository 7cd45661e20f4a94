#pragma once
#include <atomic>
#include <cstdint>

#include "sound/byte_stream.h"
#include "sound/pcm_buffer.h"
#include "sound/pcm_converter.h"

// A loaded sound ready to play: either PCM held in memory, already in the output's format (a
// MIDI tune may still be being rendered into it), or a stream whose PCM data is read ahead
// while it plays.
class SoundClip {
public:
    static constexpr std::uint32_t kRepeatForever = 0xFFFFFFFFu;

    // Memory: a repeat starts again from frame 0 at the buffer's loop point; the last pass plays
    // everything.
    explicit SoundClip(std::shared_ptr<const PcmBuffer> pcm);
    // Stream: `dataSize` bytes of `format` PCM at `dataOffset`.
    SoundClip(StreamRef stream, PcmFormat format, std::int64_t dataOffset, std::uint32_t dataSize);

    bool IsStreamed() const { return static_cast<bool>(stream_); }
    const PcmBuffer& Pcm() const { return *pcm_; }

    ByteStream* Stream() const { return stream_.Get(); }
    const PcmFormat& Format() const { return format_; }
    std::int64_t DataOffset() const { return dataOffset_; }
    std::uint32_t DataSize() const { return dataSize_; }

    // How many times the clip plays again after its first pass; kRepeatForever loops.
    void SetRepeats(std::uint32_t repeats) { repeats_ = repeats; }
    std::uint32_t Repeats() const { return repeats_; }

private:
    std::shared_ptr<const PcmBuffer> pcm_;
    StreamRef stream_;
    PcmFormat format_;
    std::int64_t dataOffset_ = 0;
    std::uint32_t dataSize_ = 0;
    std::atomic<std::uint32_t> repeats_{0};
};
