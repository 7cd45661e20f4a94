/*
 * Judges a video start by the driver it ended on and repeats it while another try could still
 * help. StartVideo passes each start's driver and error to JudgeVideoDriver and stops at the first
 * acceptance. Nothing is kept between calls, and SDL is reached only through the functions handed
 * in.
 */
#include "platform/sdl/display_check.h"

namespace platform {
namespace {

bool DisplayNamed(const DisplayEnvironment& environment) {
    return !environment.x11Display.empty() || !environment.waylandDisplay.empty();
}

}  // namespace

DisplayVerdict JudgeVideoDriver(const DisplayEnvironment& environment, const std::string& pickedDriver,
                                const std::string& sdlError) {
    // A requested driver is accepted even when it is dummy; the default verdict means go on.
    if (!environment.requestedDriver.empty() || (pickedDriver != "offscreen" && pickedDriver != "dummy")) return {};
    std::string why;
    if (!DisplayNamed(environment)) {
        why = "DISPLAY and WAYLAND_DISPLAY are unset";
    } else {
        if (!environment.x11Display.empty()) why = "DISPLAY=" + environment.x11Display;
        if (!environment.waylandDisplay.empty())
            why += (why.empty() ? "" : ", ") + std::string("WAYLAND_DISPLAY=") + environment.waylandDisplay;
        why = "none answered at " + why;
        if (!sdlError.empty()) why += "; SDL: " + sdlError;
    }
    return {false, "tessaloon: no display found (" + why + "); set SDL_VIDEODRIVER to choose a video driver"};
}

DisplayVerdict StartVideo(const DisplayEnvironment& environment, const std::function<VideoStart()>& start,
                          const std::function<void(int milliseconds)>& pause) {
    DisplayVerdict verdict;
    for (int attempt = 1; attempt <= kVideoStartAttempts; ++attempt) {
        const VideoStart started = start();
        if (!started.started) return {};
        verdict = JudgeVideoDriver(environment, started.driver, started.error);
        // With no display named a repeat could not end differently, so the first refusal stands.
        if (verdict.goOn || !DisplayNamed(environment)) return verdict;
        // Five refusals take four pauses, 4 x 250 = 1000 ms; none follows the last.
        if (attempt < kVideoStartAttempts) pause(kVideoRetryPauseMs);
    }
    return verdict;
}

}  // namespace platform
