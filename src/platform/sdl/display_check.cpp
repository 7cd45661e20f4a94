#include "platform/sdl/display_check.h"

namespace platform {

DisplayVerdict JudgeVideoDriver(const DisplayEnvironment& environment, const std::string& pickedDriver) {
    if (!environment.requestedDriver.empty() || (pickedDriver != "offscreen" && pickedDriver != "dummy")) return {};
    std::string why;
    if (environment.x11Display.empty() && environment.waylandDisplay.empty()) {
        why = "DISPLAY and WAYLAND_DISPLAY are unset";
    } else {
        if (!environment.x11Display.empty()) why = "DISPLAY=" + environment.x11Display;
        if (!environment.waylandDisplay.empty())
            why += (why.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + environment.waylandDisplay;
        why = "none answered at " + why;
    }
    return {false, "tessaloon: no display found (" + why + "); set SDL_VIDEODRIVER to choose a video driver"};
}

}  // namespace platform
