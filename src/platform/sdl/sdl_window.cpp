#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/display_check.h"
#include "platform/sdl/sdl_event_sink.h"
#include "platform/sdl/window_fit.h"
#include "platform/sdl/window_manager_check.h"

namespace platform {
namespace {

WindowEvent Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return WindowEvent::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return WindowEvent::Activated;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return WindowEvent::Deactivated;
            return WindowEvent::None;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return WindowEvent::DisplayLost;
        default:
            return WindowEvent::None;
    }
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

struct Frame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    // The system tells frames at all (X11 does, Wayland does not).
    bool told = false;
    bool Known() const { return top > 0 || left > 0 || bottom > 0 || right > 0; }
};

// The manager's frame around the window; nothing until the manager has framed it.
Frame FrameOf(SDL_Window* window) {
    Frame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return {};
    frame.told = true;
    return frame;
}

bool IsFullScreenChord(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
           (event.key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

SdlWindow::~SdlWindow() {
    // The sinks are parts of the same platform and may already be gone; nobody is told.
    window_.reset();
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::InitVideo() {
    if (videoReady_ || !displayRefusal_.empty()) return videoReady_;
    // SDL's hint of that name also answers for the environment variable.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const DisplayEnvironment environment{requested ? requested : "", Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
    bool up = false;
    const auto start = [&up] {
        if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ClearError();
        VideoStart started;
        started.started = up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const char* driver = SDL_GetCurrentVideoDriver();
        started.driver = driver ? driver : "";
        started.error = SDL_GetError();
        return started;
    };
    const DisplayVerdict verdict = StartVideo(environment, start, [](int milliseconds) { SDL_Delay(milliseconds); });
    if (!up) return false;
    if (!verdict.goOn) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        displayRefusal_ = verdict.message;
        return false;
    }
    videoReady_ = true;
    return true;
}

std::string SdlWindow::DisplayRefusal() {
    InitVideo();
    return displayRefusal_;
}

bool SdlWindow::Create(const std::string& titleUtf8, int width, int height) {
    if (window_ || !InitVideo()) return window_ != nullptr;
    width_ = width;
    height_ = height;
    // The window itself covers the display before it asks for full screen: with no window
    // manager nobody would grow it, and the renderer would draw for a desktop-sized window
    // into one of the game's size (a cropped, offset picture).
    SDL_Rect display{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    SDL_GetDisplayBounds(0, &display);  // kept as the game's size when the display is unknown
    window_.reset(SDL_CreateWindow(titleUtf8.c_str(), display.x, display.y, display.w, display.h,
                                   SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN));
    if (!window_) return false;
    // Without a window manager, covering the display is all full screen can be; asking for
    // more would only keep the start waiting for an answer nobody gives.
    managed_ = DisplayHasWindowManager(window_.get());
    SDL_SetWindowFullscreen(window_.get(), 0);
    if (managed_) {
        // SDL waits up to 100 ms for the window to change after asking the manager for full
        // screen; a window already covering the display never changes, so it is asked from
        // the game's size, which the manager then grows at once.
        SDL_SetWindowSize(window_.get(), width_, height_);
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Full screen, SDL only notes the size as the one to come back to: the display's, as
        // when the window was made, so leaving full screen starts from where it always did.
        SDL_SetWindowSize(window_.get(), display.w, display.h);
    }
    fullScreen_ = true;
    // Left while still hidden, so the player never sees the full-screen window flash by.
    if (!startFullScreen_) ToggleFullScreen();
    SDL_ShowWindow(window_.get());
    SDL_ShowCursor(SDL_DISABLE);
    ApplyIcon();
    return true;
}

bool SdlWindow::Concealed() const {
    if (!window_) return true;
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

WindowEvent SdlWindow::PollEvent() {
    if (!pending_.empty()) {
        const WindowEvent event = pending_.front();
        pending_.pop_front();
        return event;
    }
    // The frame comes with no event of its own: SDL takes it in while pumping, so each call
    // looks whether it has come since.
    FitOnceFramed();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        for (SdlEventSink* sink : sinks_) sink->OnEvent(event);
        if (IsFullScreenChord(event)) ToggleFullScreen();
        const WindowEvent translated = Translate(event);
        if (translated != WindowEvent::None) return translated;
    }
    return WindowEvent::None;
}

void SdlWindow::Destroy() {
    if (!window_) return;
    for (SdlEventSink* sink : sinks_) sink->OnWindowDestroyed();
    window_.reset();
    pending_.push_back(WindowEvent::Quit);
}

void SdlWindow::ShowMessage(const std::string& textUtf8, const std::string& captionUtf8) {
    if (InitVideo()) {
        // A box behind a full-screen picture could never be answered.
        if (window_ && fullScreen_) ToggleFullScreen();
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, captionUtf8.c_str(), textUtf8.c_str(),
                                     window_.get()) == 0) {
            return;
        }
    }
    std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
}

WindowSize SdlWindow::WithinSetSize(WindowSize room) const {
    if (maxWindowWidth_ > 0) room.width = std::min(room.width, maxWindowWidth_);
    if (maxWindowHeight_ > 0) room.height = std::min(room.height, maxWindowHeight_);
    return room;
}

void SdlWindow::SetStartMode(bool fullScreen, int maxWidth, int maxHeight) {
    startFullScreen_ = fullScreen;
    maxWindowWidth_ = maxWidth;
    maxWindowHeight_ = maxHeight;
}

void SdlWindow::SetIcon(const Image& icon) {
    icon_ = icon;
    ApplyIcon();
}

void SdlWindow::ApplyIcon() {
    if (!window_ || icon_.width <= 0 || icon_.height <= 0 ||
        icon_.rgba.size() != static_cast<std::size_t>(icon_.width) * icon_.height * 4) {
        return;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(icon_.rgba.data(), icon_.width, icon_.height, 32,
                                                          icon_.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_SetWindowIcon(window_.get(), surface.get());
}

void SdlWindow::CoverDisplay() {
    SDL_Rect display{};
    const int index = SDL_GetWindowDisplayIndex(window_.get());
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
    SDL_SetWindowBordered(window_.get(), SDL_FALSE);
    SDL_SetWindowPosition(window_.get(), display.x, display.y);
    SDL_SetWindowSize(window_.get(), display.w, display.h);
}

void SdlWindow::FitToDesktop() {
    SDL_Window* window = window_.get();
    const int index = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &usable) != 0) return;
    const Frame frame = FrameOf(window);
    awaitingFrame_ = frame.told && !frame.Known();
    const int roomWidth = usable.w - frame.left - frame.right;
    const int roomHeight = usable.h - frame.top - frame.bottom;
    const WindowSize size = FitPicture({width_, height_}, WithinSetSize({roomWidth, roomHeight}));
    const int x = usable.x + frame.left + (roomWidth - size.width) / 2;
    const int y = usable.y + frame.top + (roomHeight - size.height) / 2;
    // SDL waits for the window to change on each request; one that changes nothing is not made.
    int w = 0, h = 0, oldX = 0, oldY = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowPosition(window, &oldX, &oldY);
    if (w != size.width || h != size.height) SDL_SetWindowSize(window, size.width, size.height);
    if (oldX != x || oldY != y) SDL_SetWindowPosition(window, x, y);
}

void SdlWindow::FitOnceFramed() {
    if (awaitingFrame_ && !fullScreen_ && window_ && FrameOf(window_.get()).Known()) FitToDesktop();
}

void SdlWindow::ToggleFullScreen() {
    if (!window_) return;
    if (fullScreen_) {
        if (managed_ && SDL_SetWindowFullscreen(window_.get(), 0) != 0) return;
        SDL_SetWindowBordered(window_.get(), SDL_TRUE);
        if (managed_) {
            SDL_SetWindowResizable(window_.get(), SDL_TRUE);
            FitToDesktop();
        } else {
            // Nobody frames, moves or resizes the window: it takes the game's size, or the
            // largest of its shape the display holds, once and for all.
            SDL_Rect display{0, 0, width_, height_};
            const int index = SDL_GetWindowDisplayIndex(window_.get());
            SDL_GetDisplayBounds(index < 0 ? 0 : index, &display);
            const WindowSize size = FitPicture({width_, height_}, WithinSetSize({display.w, display.h}));
            SDL_SetWindowSize(window_.get(), size.width, size.height);
            SDL_SetWindowPosition(window_.get(), display.x + (display.w - size.width) / 2,
                                  display.y + (display.h - size.height) / 2);
        }
    } else {
        CoverDisplay();
        if (managed_ && SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
    }
    fullScreen_ = !fullScreen_;
}

}  // namespace platform
