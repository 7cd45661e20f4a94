/*
 * Renders MIDI files to PCM on one thread per job, letting the job asked for last go first.
 * WaitTurn holds a thread while an unfinished job has a higher `asked`, and Sink calls it before
 * each batch, so a newer ask pauses an older render between batches. Buffers are held weakly: a
 * job whose buffer has no owner left gives up.
 */
#include "sound/midi_render_queue.h"

#include <pthread.h>

#include <string>

#include "platform/midi_renderer.h"

// Hands the synthesiser's batches to the job's buffer, each only in the job's turn.
class MidiRenderQueue::Sink : public platform::MidiSink {
public:
    Sink(MidiRenderQueue& queue, const Job& job) : queue_(queue), job_(job) {}

    bool Append(const std::int16_t* samples, std::size_t frames) override {
        {
            std::unique_lock lock(queue_.mutex_);
            if (!queue_.WaitTurn(lock, job_)) return false;
        }
        // The queue's lock is already released, so storing a batch does not hold up Add or Prefer.
        const auto pcm = job_.pcm.lock();
        return pcm && pcm->Append(samples, frames);
    }
    void SequenceEnded() override {
        if (const auto pcm = job_.pcm.lock()) pcm->MarkLoopPoint();
    }

private:
    MidiRenderQueue& queue_;
    const Job& job_;
};

MidiRenderQueue::~MidiRenderQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    turn_.notify_all();
    // Joined without the lock, since each thread needs it to finish.
    for (Job& job : jobs_) {
        if (job.thread.joinable()) job.thread.join();
    }
}

void MidiRenderQueue::Add(std::shared_ptr<const std::vector<std::uint8_t>> file, std::shared_ptr<PcmBuffer> pcm) {
    std::vector<std::thread> finished;
    {
        std::lock_guard lock(mutex_);
        ReapFinished(finished);
        Job& job = jobs_.emplace_back();
        job.file = std::move(file);
        job.target = pcm.get();
        job.pcm = std::move(pcm);
        job.asked = ++asks_;
        // Run keeps a reference to the job, so jobs_ must not move its elements. Starting under
        // the lock makes the thread wait until the job is set up.
        job.thread = std::thread(&MidiRenderQueue::Run, this, std::ref(job));
    }
    turn_.notify_all();
    for (std::thread& thread : finished) thread.join();
}

void MidiRenderQueue::Prefer(const PcmBuffer* pcm) {
    {
        std::lock_guard lock(mutex_);
        for (Job& job : jobs_) {
            if (job.target == pcm && !job.done) job.asked = ++asks_;
        }
    }
    turn_.notify_all();
}

void MidiRenderQueue::ReapFinished(std::vector<std::thread>& threads) {
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        threads.push_back(std::move(it->thread));
        it = jobs_.erase(it);
    }
}

bool MidiRenderQueue::WaitTurn(std::unique_lock<std::mutex>& lock, const Job& job) {
    const auto latest = [&] {
        for (const Job& other : jobs_) {
            if (!other.done && other.asked > job.asked) return false;
        }
        return true;
    };
    turn_.wait(lock, [&] { return stopping_ || job.pcm.expired() || latest(); });
    return !stopping_ && !job.pcm.expired();
}

void MidiRenderQueue::Run(Job& job) {
    pthread_setname_np(pthread_self(), "tess-midi");
    bool turn = false;
    {
        std::unique_lock lock(mutex_);
        turn = WaitTurn(lock, job);
    }
    if (turn) {
        Sink sink(*this, job);
        std::string error;
        renderer_->Render(job.file->data(), job.file->size(), sink, error);
    }
    // Done even when the render failed or never got its turn, so a player waiting for frames
    // learns that no more will come.
    if (const auto pcm = job.pcm.lock()) pcm->Finish();
    {
        std::lock_guard lock(mutex_);
        // The last use of `job`: once the lock is released, Add may erase it.
        job.done = true;
    }
    turn_.notify_all();
}
