/*
 * Keeps PCM frames in chunks allocated on demand and lets readers at them without a lock: the
 * writer copies samples first and publishes the new count afterwards, and readers look only below
 * that count. The writer's calls go Append, MarkLoopPoint, more Append, then Finish.
 */
#include "sound/pcm_buffer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr auto kLongestWait = std::chrono::seconds(5);

}  // namespace

std::shared_ptr<PcmBuffer> PcmBuffer::Whole(const std::vector<std::int16_t>& samples, std::size_t loopFrames) {
    auto buffer = std::make_shared<PcmBuffer>();
    // A loop point past the end counts as the end. With 100 frames and a loop point of 30, 30 go
    // in, the mark is set and 70 follow.
    buffer->Append(samples.data(), std::min(loopFrames, samples.size() / 2));
    buffer->MarkLoopPoint();
    if (loopFrames < samples.size() / 2) {
        buffer->Append(samples.data() + loopFrames * 2, samples.size() / 2 - loopFrames);
    }
    buffer->Finish();
    return buffer;
}

bool PcmBuffer::Append(const std::int16_t* samples, std::size_t frames) {
    std::size_t at = ready_.load(std::memory_order_relaxed);
    while (frames > 0) {
        const std::size_t chunk = at / kChunkFrames;
        if (chunk >= kMostChunks) break;
        if (!chunks_[chunk]) chunks_[chunk] = std::make_unique<std::int16_t[]>(kChunkFrames * 2);
        const std::size_t offset = at % kChunkFrames;
        const std::size_t count = std::min(frames, kChunkFrames - offset);
        std::memcpy(chunks_[chunk].get() + offset * 2, samples, count * 2 * sizeof(std::int16_t));
        samples += count * 2;
        frames -= count;
        at += count;
    }
    {
        // Without the mutex, a count stored between a waiter's check and its sleep would go
        // unnoticed until the wait timed out.
        std::lock_guard lock(waitMutex_);
        ready_.store(at, std::memory_order_release);
    }
    grown_.notify_all();
    return frames == 0;
}

void PcmBuffer::MarkLoopPoint() {
    loopFrames_.store(Ready(), std::memory_order_release);
}

void PcmBuffer::Finish() {
    // Done before completion is published, so a reader that sees a complete buffer also sees its
    // loop point.
    if (LoopFrames() == 0) MarkLoopPoint();
    {
        std::lock_guard lock(waitMutex_);
        complete_.store(true, std::memory_order_release);
    }
    grown_.notify_all();
}

const std::int16_t* PcmBuffer::Frames(std::size_t frame, std::size_t most, std::size_t& count) const {
    const std::size_t ready = Ready();
    if (frame >= ready) {
        count = 0;
        return nullptr;
    }
    const std::size_t offset = frame % kChunkFrames;
    // Stops at the chunk's end: 100 frames asked for at 65,530 give 6, and the caller asks again
    // from 65,536.
    count = std::min({most, ready - frame, kChunkFrames - offset});
    return chunks_[frame / kChunkFrames].get() + offset * 2;
}

bool PcmBuffer::WaitBeyond(std::size_t frame) const {
    std::unique_lock lock(waitMutex_);
    return grown_.wait_for(lock, kLongestWait, [&] { return Ready() > frame || IsComplete(); });
}
