#pragma once
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds, wrapping past 2^32.
    virtual std::uint32_t Milliseconds() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
};

}  // namespace platform
