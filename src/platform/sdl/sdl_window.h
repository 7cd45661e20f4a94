#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/sdl/window_fit.h"
#include "platform/sdl_handles.h"
#include "platform/window.h"

namespace platform {

class SdlEventSink;

// The game's window: full screen on the desktop with the 1024 x 768 picture scaled to fit,
// Alt+Enter switching to a window and back. Full screen works with or without a window manager.
// With one, the window is the largest of the picture's shape that fits the desktop's usable
// area with its frame (the game's size where that fits) and the player may resize it; the
// renderer keeps the picture's shape with bars. Without one it is the game's size.
class SdlWindow : public Window {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Create(const std::string& titleUtf8, int width, int height) override;
    bool Exists() const override { return window_ != nullptr; }
    WindowEvent PollEvent() override;
    void Destroy() override;
    void ShowMessage(const std::string& textUtf8, const std::string& captionUtf8) override;
    void SetIcon(const Image& icon) override;
    void SetStartMode(bool fullScreen, int maxWidth, int maxHeight) override;

    // Sinks hear every SDL event before it is translated, in the order they were added.
    void AddEventSink(SdlEventSink* sink) { sinks_.push_back(sink); }
    SDL_Window* Handle() const { return window_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Minimised or hidden: nothing drawn can be seen.
    bool Concealed() const;
    // Starts SDL's video, trying a named display again for about a second if SDL fell back to a
    // driver that shows nothing (display_check.h); the line for standard error when the game
    // must not go on there (SDL's own error in it, unescaped), empty when it may. Once refused,
    // the window and its message boxes never start video again.
    std::string DisplayRefusal();

private:
    bool InitVideo();
    void ApplyIcon();
    void ToggleFullScreen();
    // Makes the window itself as large as its display, whatever a window manager would do.
    void CoverDisplay();
    // Sizes and centres the window in its display's usable area, its frame included as far as
    // it is known.
    void FitToDesktop();
    // The manager frames a window only after it is asked to: once the frame is known the
    // window is fitted again.
    void FitOnceFramed();

    bool videoReady_ = false;
    std::string displayRefusal_;
    bool fullScreen_ = true;
    // A window manager answers requests for full screen (see window_manager_check.h).
    bool managed_ = true;
    // Windowed, and the frame was not yet known (though it can be) when the window was fitted.
    bool awaitingFrame_ = false;
    int width_ = 0;
    int height_ = 0;
    // The room for a window, no larger than the settings allow.
    WindowSize WithinSetSize(WindowSize room) const;

    bool startFullScreen_ = true;
    // The largest inside a window may have (the settings' size); 0 for the game's own size.
    int maxWindowWidth_ = 0;
    int maxWindowHeight_ = 0;
    WindowPtr window_;
    Image icon_;
    std::deque<WindowEvent> pending_;
    std::vector<SdlEventSink*> sinks_;
};

}  // namespace platform
