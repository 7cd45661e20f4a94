/*
 * Add, Wake and Stop change the shared state under the mutex and signal; the thread in Run waits
 * for that, then does the reading. It fills from a copy of the list with the lock released, so a
 * slow read holds up neither a wake nor a new feed.
 */
#include "sound/stream_feeder.h"

#include <pthread.h>

#include <algorithm>

StreamFeeder::~StreamFeeder() {
    Stop();
}

void StreamFeeder::Add(std::shared_ptr<StreamFeed> feed) {
    // The callback holds a bare this, so the feeder must outlive any call of it.
    feed->CallWhenWanted([this] { Wake(); });
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    feeds_.push_back(std::move(feed));
    wanted_ = true;
    if (!thread_.joinable()) thread_ = std::thread(&StreamFeeder::Run, this);
    wake_.notify_one();
}

void StreamFeeder::Wake() {
    std::lock_guard lock(mutex_);
    wanted_ = true;
    wake_.notify_one();
}

void StreamFeeder::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
    }
    // Joined with the mutex released, as Run must take it to see stopping_.
    if (thread_.joinable()) thread_.join();
    feeds_.clear();
}

void StreamFeeder::Run() {
    pthread_setname_np(pthread_self(), "tess-readahead");
    std::vector<std::shared_ptr<StreamFeed>> work;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || wanted_; });
            if (stopping_) return;
            // Cleared before the fills, so a wake arriving during them brings another round.
            wanted_ = false;
            feeds_.erase(std::remove_if(feeds_.begin(), feeds_.end(), [](const auto& f) { return f->IsDone(); }),
                         feeds_.end());
            work = feeds_;
        }
        for (const auto& feed : work) feed->Fill();
        work.clear();
    }
}
