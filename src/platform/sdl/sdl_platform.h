#pragma once
#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {

// The platform the real program runs on: display, keyboard and controller through SDL.
// The parts stay out of this header so that the program's entry point needs no SDL headers.
class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    Platform Services();
    // The line for standard error when there is no display to show the game on (see
    // SdlWindow::DisplayRefusal), empty when there is one; refused, the program has nothing to run for.
    std::string DisplayRefusal();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace platform
