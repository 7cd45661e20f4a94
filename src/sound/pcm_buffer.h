#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Frames in the output's format (stereo signed 16-bit), written once from the front by one
// writer while mixers read whatever is ready, so that a tune can start while it is still being
// made. Stored in fixed chunks, so nothing a reader holds ever moves.
class PcmBuffer {
public:
    static constexpr std::size_t kChunkFrames = std::size_t{1} << 16;
    static constexpr std::size_t kMostChunks = 256;  // a little over six minutes
    static constexpr std::size_t kMostFrames = kChunkFrames * kMostChunks;

    PcmBuffer() = default;
    PcmBuffer(const PcmBuffer&) = delete;
    PcmBuffer& operator=(const PcmBuffer&) = delete;

    // A buffer complete at once; a repeat starts again after `loopFrames`.
    static std::shared_ptr<PcmBuffer> Whole(const std::vector<std::int16_t>& samples, std::size_t loopFrames);

    // Writer: false once the buffer is full (what fitted is kept).
    bool Append(const std::int16_t* samples, std::size_t frames);
    // Writer: a repeat starts again from frame 0 once the frames written so far have played.
    void MarkLoopPoint();
    // Writer: nothing more comes; a buffer finished without a loop point loops over everything.
    void Finish();

    std::size_t Ready() const { return ready_.load(std::memory_order_acquire); }
    bool IsComplete() const { return complete_.load(std::memory_order_acquire); }
    // The loop point, or 0 while it is not known yet.
    std::size_t LoopFrames() const { return loopFrames_.load(std::memory_order_acquire); }
    // The ready frames from `frame` on that lie together in memory: at most `most`.
    const std::int16_t* Frames(std::size_t frame, std::size_t most, std::size_t& count) const;
    // Waits (within a bound) until frames past `frame` are ready or the buffer is complete;
    // false when the bound ran out first.
    bool WaitBeyond(std::size_t frame) const;

private:
    std::unique_ptr<std::int16_t[]> chunks_[kMostChunks];
    std::atomic<std::size_t> ready_{0};
    std::atomic<std::size_t> loopFrames_{0};
    std::atomic<bool> complete_{false};
    mutable std::mutex waitMutex_;
    mutable std::condition_variable grown_;
};
