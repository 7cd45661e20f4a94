#include "sound/stream_feed.h"

#include <algorithm>

#include "platform/audio_output.h"
#include "sound/sound_clip.h"

namespace {

constexpr std::uint32_t kMostFramesPerRead = 8192;
constexpr auto kLongestWait = std::chrono::seconds(5);

}  // namespace

StreamFeed::StreamFeed(StreamRef source, PcmFormat format, std::int64_t dataOffset, std::uint32_t dataSize,
                       std::uint32_t repeats)
    : source_(std::move(source)),
      converter_(format),
      dataOffset_(dataOffset),
      dataSize_(dataSize),
      repeats_(repeats),
      passLeft_(dataSize),
      blockAlign_(std::max<std::uint32_t>(1, format.BlockAlign())),
      ring_(kCapacity * 2) {
    const std::uint64_t inputFrames =
        std::max<std::uint64_t>(1, std::uint64_t{kMostFramesPerRead} * format.rate / platform::AudioOutput::kSampleRate);
    askBytes_ = static_cast<std::uint32_t>(inputFrames * format.BlockAlign());
    readBuffer_.resize(askBytes_);
}

void StreamFeed::Publish(const std::vector<std::int16_t>& frames) {
    std::uint64_t at = written_.load(std::memory_order_relaxed);
    const std::size_t count = frames.size() / 2;
    for (std::size_t i = 0; i < count; ++i, ++at) {
        const std::size_t slot = static_cast<std::size_t>(at % kCapacity) * 2;
        ring_[slot] = frames[i * 2];
        ring_[slot + 1] = frames[i * 2 + 1];
    }
    written_.store(at, std::memory_order_release);
}

void StreamFeed::EndPass() {
    converted_.clear();
    converter_.Finish(converted_);
    Publish(converted_);
    // A pass shorter than one sample frame gives nothing to hear: counting it as sound would
    // loop on it for ever without ever filling the buffer.
    const bool yielded = passBytes_ >= blockAlign_;
    passBytes_ = 0;
    passLeft_ = dataSize_;
    emptyReads_ = 0;
    if (!yielded || repeats_ == 0 || !SoundSucceeded(source_->Seek(dataOffset_, 0, nullptr))) {
        ended_.store(true, std::memory_order_release);
        return;
    }
    if (repeats_ != SoundClip::kRepeatForever) --repeats_;
}

void StreamFeed::Cancel() {
    cancelled_ = true;
    std::lock_guard lock(fillMutex_);
    if (wanted_) wanted_();
}

void StreamFeed::Fill() {
    std::lock_guard fill(fillMutex_);
    if (IsDone()) return;
    for (;;) {
        const std::uint64_t used = written_.load(std::memory_order_relaxed) - taken_.load(std::memory_order_acquire);
        if (kCapacity - used < converter_.MostFramesFor(askBytes_) + 2 || cancelled_) break;
        if (passLeft_ == 0) {
            EndPass();
            if (ended_) break;
            continue;
        }
        const std::uint32_t ask = std::min(askBytes_, passLeft_);
        std::uint32_t got = 0;
        if (!SoundSucceeded(source_->Read(readBuffer_.data(), ask, &got))) {
            passLeft_ = 0;
            repeats_ = 0;
            continue;
        }
        got = std::min(got, ask);
        if (got == 0) {
            // One empty read is how a stream may answer at the start of its data or where it
            // wraps round; a second in a row means there is no more.
            if (++emptyReads_ >= 2) passLeft_ = 0;
            continue;
        }
        emptyReads_ = 0;
        passLeft_ -= got;
        passBytes_ += got;
        converted_.clear();
        converter_.Push(readBuffer_.data(), got, converted_);
        Publish(converted_);
    }
    std::lock_guard lock(waitMutex_);
    filled_.notify_all();
}

bool StreamFeed::MixInto(std::int32_t* mix, int frames, bool mayWait) {
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    std::uint64_t taken = taken_.load(std::memory_order_relaxed);
    // The filler is called when the feed falls from over half its capacity to half: it then has
    // room for several reads, and is not woken for every pull.
    bool overHalf = false;
    const auto callFillerAtHalf = [&] {
        const bool over = written_.load(std::memory_order_acquire) - taken > kCapacity / 2;
        if (!over && overHalf && wanted_) wanted_();
        overHalf = over;
    };
    int done = 0;
    while (done < frames && !cancelled_) {
        callFillerAtHalf();
        const bool ended = ended_.load(std::memory_order_acquire);
        const std::uint64_t available = written_.load(std::memory_order_acquire) - taken;
        if (available == 0) {
            if (ended) return false;
            if (!mayWait) break;
            // Whatever the level was, the filler is about to be waited for.
            if (wanted_) wanted_();
            std::unique_lock lock(waitMutex_);
            const bool more = filled_.wait_until(lock, deadline, [&] {
                return written_.load(std::memory_order_acquire) != taken || ended_.load() || cancelled_.load();
            });
            if (!more) break;
            continue;
        }
        const int count = static_cast<int>(std::min<std::uint64_t>(available, static_cast<std::uint64_t>(frames - done)));
        for (int i = 0; i < count; ++i, ++taken) {
            const std::size_t slot = static_cast<std::size_t>(taken % kCapacity) * 2;
            mix[(done + i) * 2] += ring_[slot];
            mix[(done + i) * 2 + 1] += ring_[slot + 1];
        }
        done += count;
        taken_.store(taken, std::memory_order_release);
    }
    callFillerAtHalf();
    return !cancelled_ && !(ended_.load(std::memory_order_acquire) && written_.load(std::memory_order_acquire) == taken);
}
