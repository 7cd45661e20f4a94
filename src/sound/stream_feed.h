#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "sound/byte_stream.h"
#include "sound/pcm_converter.h"

// The read-ahead buffer of one playing streamed clip. The sound layer's read-ahead thread
// fills it from the clip's stream (Fill); the mixer takes from it (MixInto) without ever waiting
// on the stream or its decoder. One filler and one mixer at a time.
class StreamFeed {
public:
    // `source` is positioned at the first byte of the data; `repeats` as SoundClip's.
    StreamFeed(StreamRef source, PcmFormat format, std::int64_t dataOffset, std::uint32_t dataSize,
               std::uint32_t repeats);

    // Filler side: reads while there is room. A read that fails, a pass that yields no whole
    // sample frame, or two empty reads in a row at the same place end the pass or the sound, so
    // a damaged stream ends quietly instead of stalling.
    void Fill();
    // Mixer side: adds up to `frames` frames. With `mayWait` it waits (within a bound) for frames
    // not read yet; without, missing frames stay silent. False once the sound has played out.
    bool MixInto(std::int32_t* mix, int frames, bool mayWait);

    // Called when the feed wants its filler: the mixer has taken it down to half its capacity,
    // or it was cancelled and may be let go. Set before the feed is mixed or filled.
    void CallWhenWanted(std::function<void()> wanted) { wanted_ = std::move(wanted); }

    // Stops the filling; returns once no read of the stream is under way.
    void Cancel();
    bool IsDone() const { return cancelled_ || ended_; }

private:
    void EndPass();
    void Publish(const std::vector<std::int16_t>& frames);

    static constexpr std::uint64_t kCapacity = 32768;  // frames, about three quarters of a second

    StreamRef source_;
    PcmConverter converter_;
    std::int64_t dataOffset_;
    std::uint32_t dataSize_;
    std::uint32_t repeats_;
    std::uint32_t askBytes_;
    std::uint32_t passLeft_;
    std::uint32_t blockAlign_;
    std::uint32_t passBytes_ = 0;
    int emptyReads_ = 0;
    std::vector<std::uint8_t> readBuffer_;
    std::vector<std::int16_t> converted_;

    std::function<void()> wanted_;
    std::vector<std::int16_t> ring_;
    std::atomic<std::uint64_t> written_{0};
    std::atomic<std::uint64_t> taken_{0};
    std::atomic<bool> ended_{false};
    std::atomic<bool> cancelled_{false};
    std::mutex fillMutex_;
    std::mutex waitMutex_;
    std::condition_variable filled_;
};
