#pragma once
#include <functional>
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
// error when refused; where a display was named it ends with SDL's own error (`sdlError`),
// which may hold any bytes.
struct DisplayVerdict {
    bool goOn = true;
    std::string message;
};
DisplayVerdict JudgeVideoDriver(const DisplayEnvironment& environment, const std::string& pickedDriver,
                                const std::string& sdlError = {});

// One start of SDL's video subsystem, as SDL told it.
struct VideoStart {
    bool started = false;
    std::string driver;  // the driver SDL picked
    std::string error;   // SDL's error after the start
};

// A display that is named but busy can miss SDL's first call, which then falls back to a driver
// that shows nothing: the start is tried again this many times in all, this long apart (about
// a second in all) before the game gives up on it.
inline constexpr int kVideoStartAttempts = 5;
inline constexpr int kVideoRetryPauseMs = 250;

// Starts the video through `start` (which quits the subsystem if it is up and starts it again)
// and judges each start; a refusal while DISPLAY or WAYLAND_DISPLAY is set is tried again after
// `pause`. A start that fails outright ends the attempts with the game let go on: there is no
// driver to judge, and making the window will fail and say so.
DisplayVerdict StartVideo(const DisplayEnvironment& environment, const std::function<VideoStart()>& start,
                          const std::function<void(int milliseconds)>& pause);

}  // namespace platform
