#pragma once
#include <ctime>
#include <string>
#include <utility>

#include "platform/platform.h"

class InputDevice;

// F12 writes the frame just drawn as a PNG into screenshots/ of the player's folder,
// named by the date and time, and says where on standard error. It is not one of the game's
// buttons: no scene ever sees it, so the rules of play stay as they are.
class ScreenshotKey {
public:
    // playerFolder ends in a separator.
    ScreenshotKey(const platform::Platform& platform, std::string playerFolder)
        : platform_(platform), folder_(std::move(playerFolder) + "screenshots/") {}

    // Once per drawn frame, between the scene's drawing and the presentation: a new press
    // of F12 takes a screenshot.
    void AfterDraw(InputDevice& input);
    // Writes the frame being drawn; the path of the file, empty on failure (the reason goes to
    // standard error).
    std::string Take();

private:
    platform::Platform platform_;
    std::string folder_;
    bool wasHeld_ = false;
};

// "YYYY-MM-DD_HH-MM-SS", the file's base name for a local time.
std::string ScreenshotBaseName(const std::tm& time);
