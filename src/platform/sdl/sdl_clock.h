#pragma once
#include "platform/clock.h"

namespace platform {

// Milliseconds since SDL started, wrapping as a 32-bit count.
class SdlClock : public Clock {
public:
    std::uint32_t Milliseconds() override;
    void Sleep(std::uint32_t ms) override;
};

}  // namespace platform
