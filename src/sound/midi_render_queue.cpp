#include "sound/midi_render_queue.h"

#include <pthread.h>

#include <string>

#include "platform/midi_renderer.h"

namespace {

class BufferSink : public platform::MidiSink {
public:
    BufferSink(std::weak_ptr<PcmBuffer> pcm, const bool& stopping, std::mutex& mutex)
        : pcm_(std::move(pcm)), stopping_(stopping), mutex_(mutex) {}

    bool Append(const std::int16_t* samples, std::size_t frames) override {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return false;
        }
        const auto pcm = pcm_.lock();
        return pcm && pcm->Append(samples, frames);
    }
    void SequenceEnded() override {
        if (const auto pcm = pcm_.lock()) pcm->MarkLoopPoint();
    }

private:
    std::weak_ptr<PcmBuffer> pcm_;
    const bool& stopping_;
    std::mutex& mutex_;
};

}  // namespace

MidiRenderQueue::~MidiRenderQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    for (Job& job : jobs_) {
        if (const auto pcm = job.pcm.lock()) pcm->Finish();
    }
}

void MidiRenderQueue::Add(std::shared_ptr<const std::vector<std::uint8_t>> file, std::shared_ptr<PcmBuffer> pcm) {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(file), std::move(pcm)});
    if (!thread_.joinable()) thread_ = std::thread(&MidiRenderQueue::Run, this);
    wake_.notify_one();
}

void MidiRenderQueue::Run() {
    pthread_setname_np(pthread_self(), "tess-midi");
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (job.pcm.expired()) continue;
        BufferSink sink(job.pcm, stopping_, mutex_);
        std::string error;
        renderer_->Render(job.file->data(), job.file->size(), sink, error);
        if (const auto pcm = job.pcm.lock()) pcm->Finish();
    }
}
