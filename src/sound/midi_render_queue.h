#pragma once
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/pcm_buffer.h"

namespace platform {
class MidiRenderer;
}

// Renders MIDI files into PCM buffers beside the game, so that starting a tune costs the game's
// thread nothing and the tune can start while the rest of it is still being made. One rendering
// goes on at a time: the one last asked for (added or preferred again); the others wait their
// turn between batches, each on a thread of its own, and go on from where they stood. A buffer
// nobody holds any more is not rendered on: its job ends when its turn comes.
class MidiRenderQueue {
public:
    explicit MidiRenderQueue(platform::MidiRenderer* renderer) : renderer_(renderer) {}
    // Every job stops at its next batch of frames.
    ~MidiRenderQueue();
    MidiRenderQueue(const MidiRenderQueue&) = delete;
    MidiRenderQueue& operator=(const MidiRenderQueue&) = delete;

    // `pcm` is finished whatever happens, while anyone holds it: complete, cut short by a
    // failure, or empty. It is rendered before every job added earlier.
    void Add(std::shared_ptr<const std::vector<std::uint8_t>> file, std::shared_ptr<PcmBuffer> pcm);
    // The job rendering `pcm`, while there is one, goes before the others again.
    void Prefer(const PcmBuffer* pcm);

private:
    struct Job {
        std::shared_ptr<const std::vector<std::uint8_t>> file;
        std::weak_ptr<PcmBuffer> pcm;
        const PcmBuffer* target = nullptr;
        std::uint64_t asked = 0;  // when it was last asked for: the latest goes on
        bool done = false;
        std::thread thread;
    };
    class Sink;

    void Run(Job& job);
    // Waits until the job may render a batch; false when the queue is stopping or nobody holds
    // its buffer any more. The caller holds mutex_.
    bool WaitTurn(std::unique_lock<std::mutex>& lock, const Job& job);
    // Joins the threads of finished jobs; the caller holds mutex_.
    void ReapFinished(std::vector<std::thread>& threads);

    platform::MidiRenderer* renderer_;
    std::mutex mutex_;
    std::condition_variable turn_;
    std::list<Job> jobs_;
    std::uint64_t asks_ = 0;
    bool stopping_ = false;
};
