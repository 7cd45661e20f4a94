#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/byte_stream.h"
#include "sound/pcm_buffer.h"
#include "sound/pcm_converter.h"

// A loaded sound ready to play: PCM held in memory, already in the output's format; a checked
// MIDI file, rendered to PCM only when it is played (its rendering belongs to whoever plays it,
// so a tune nobody plays holds no PCM); or a stream whose PCM data is read ahead while it plays.
class SoundClip {
public:
    static constexpr std::uint32_t kRepeatForever = 0xFFFFFFFFu;

    // Memory: a repeat starts again from frame 0 at the buffer's loop point; the last pass plays
    // everything.
    explicit SoundClip(std::shared_ptr<const PcmBuffer> pcm);
    // MIDI: the file as checked; the loader renders it when it is played.
    explicit SoundClip(std::shared_ptr<const std::vector<std::uint8_t>> midi);
    // Stream: `dataSize` bytes of `format` PCM at `dataOffset`.
    SoundClip(StreamRef stream, PcmFormat format, std::int64_t dataOffset, std::uint32_t dataSize);

    bool IsStreamed() const { return static_cast<bool>(stream_); }
    bool IsMidi() const { return static_cast<bool>(midi_); }
    // The PCM of an in-memory clip; empty for MIDI and streams.
    const std::shared_ptr<const PcmBuffer>& Pcm() const { return pcm_; }
    const std::shared_ptr<const std::vector<std::uint8_t>>& MidiFile() const { return midi_; }

    ByteStream* Stream() const { return stream_.Get(); }
    const PcmFormat& Format() const { return format_; }
    std::int64_t DataOffset() const { return dataOffset_; }
    std::uint32_t DataSize() const { return dataSize_; }

    // How many times the clip plays again after its first pass; kRepeatForever loops.
    void SetRepeats(std::uint32_t repeats) { repeats_ = repeats; }
    std::uint32_t Repeats() const { return repeats_; }

private:
    std::shared_ptr<const PcmBuffer> pcm_;
    std::shared_ptr<const std::vector<std::uint8_t>> midi_;
    StreamRef stream_;
    PcmFormat format_;
    std::int64_t dataOffset_ = 0;
    std::uint32_t dataSize_ = 0;
    std::atomic<std::uint32_t> repeats_{0};
};
