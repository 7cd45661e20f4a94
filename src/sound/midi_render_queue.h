#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/pcm_buffer.h"

namespace platform {
class MidiRenderer;
}

// Renders MIDI files into PCM buffers on a thread of its own, one after another in the order
// given, so that starting a tune costs the game's thread nothing and the tune can start while
// the rest of it is still being made. The thread starts with the first job. A buffer nobody
// holds any more is not rendered on: its job ends at its next batch of frames, or is dropped
// before it starts.
class MidiRenderQueue {
public:
    explicit MidiRenderQueue(platform::MidiRenderer* renderer) : renderer_(renderer) {}
    // The job in progress stops at its next batch of frames; waiting jobs are dropped.
    ~MidiRenderQueue();
    MidiRenderQueue(const MidiRenderQueue&) = delete;
    MidiRenderQueue& operator=(const MidiRenderQueue&) = delete;

    // `pcm` is finished whatever happens, while anyone holds it: complete, cut short by a
    // failure, or empty.
    void Add(std::shared_ptr<const std::vector<std::uint8_t>> file, std::shared_ptr<PcmBuffer> pcm);

private:
    struct Job {
        std::shared_ptr<const std::vector<std::uint8_t>> file;
        std::weak_ptr<PcmBuffer> pcm;
    };
    void Run();

    platform::MidiRenderer* renderer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};
