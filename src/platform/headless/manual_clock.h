#pragma once
#include "platform/clock.h"

namespace platform {

// A clock that moves only when told to: Sleep advances it, tests set or advance it.
class ManualClock : public Clock {
public:
    std::uint32_t Milliseconds() override { return now_; }
    void Sleep(std::uint32_t ms) override { now_ += ms; }

    void Set(std::uint32_t ms) { now_ = ms; }
    void Advance(std::uint32_t ms) { now_ += ms; }

private:
    std::uint32_t now_ = 0;
};

}  // namespace platform
