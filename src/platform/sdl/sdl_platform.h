#pragma once
#include <memory>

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
    // True, said on standard error, when there is no display to show the game on (see
    // SdlWindow::RefusesDisplay); the program then has nothing to run for.
    bool RefusesDisplay();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace platform
