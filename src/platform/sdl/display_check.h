#pragma once
#include <string>

namespace platform {

// What the environment says about where the game could show itself.
struct DisplayEnvironment {
    std::string requestedDriver;  // SDL_VIDEODRIVER (or SDL's hint of that name); empty when unset
    std::string x11Display;       // DISPLAY
    std::string waylandDisplay;   // WAYLAND_DISPLAY
};

// Whether the game may go on with the video driver SDL picked. With no display SDL falls back to
// a driver that shows nothing (offscreen, dummy), and the game would run unseen until killed;
// that is refused unless the player asked for a driver. `message` is the line for standard
// error when refused.
struct DisplayVerdict {
    bool goOn = true;
    std::string message;
};
DisplayVerdict JudgeVideoDriver(const DisplayEnvironment& environment, const std::string& pickedDriver);

}  // namespace platform
