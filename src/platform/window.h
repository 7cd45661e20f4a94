#pragma once
#include <string>

#include "platform/image_codec.h"

namespace platform {

enum class WindowEvent { None, Quit, Activated, Deactivated, DisplayLost };

class Window {
public:
    virtual ~Window() = default;
    // The game's 1024 x 768 window with its title; the cursor is hidden over it.
    virtual bool Create(const std::string& titleUtf8, int width, int height) = 0;
    virtual bool Exists() const = 0;
    // Takes the next pending event; None when nothing waits.
    virtual WindowEvent PollEvent() = 0;
    // Ends the window; a Quit event follows.
    virtual void Destroy() = 0;
    // Modal message; goes to standard error when there is no display.
    virtual void ShowMessage(const std::string& textUtf8, const std::string& captionUtf8) = 0;
    // The picture shown for the window by the desktop; a window created without one keeps the default.
    virtual void SetIcon(const Image& icon) = 0;
    // How Create opens the window: full screen (the default), or a window whose inside is the
    // largest of the picture's shape within maxWidth x maxHeight that the desktop holds.
    // Alt+Enter moves between the two as ever.
    virtual void SetStartMode(bool /*fullScreen*/, int /*maxWidth*/, int /*maxHeight*/) {}
};

}  // namespace platform
