#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/stream_feed.h"

// The sound layer's read-ahead thread: keeps the feeds of the playing streamed clips filled,
// so that neither the mixer nor the game's thread reads a stream while sound plays. It sleeps
// until a feed wants it (added, taken down to half, cancelled), never on a timer, and lets go
// of a feed once it is cancelled or has read everything. The thread starts with the first feed.
class StreamFeeder {
public:
    StreamFeeder() = default;
    ~StreamFeeder();
    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    void Add(std::shared_ptr<StreamFeed> feed);
    // Ends the thread; the feeds still held are let go.
    void Stop();

private:
    void Run();
    void Wake();

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool wanted_ = false;
    std::vector<std::shared_ptr<StreamFeed>> feeds_;
    std::thread thread_;
};
