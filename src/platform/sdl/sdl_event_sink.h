#pragma once

union SDL_Event;

namespace platform {

// A part of the SDL platform that follows the window's events (focus, display resets, keys).
class SdlEventSink {
public:
    virtual ~SdlEventSink() = default;
    virtual void OnEvent(const SDL_Event& event) = 0;
    // The SDL window is about to go, and with it everything made for it.
    virtual void OnWindowDestroyed() = 0;
};

}  // namespace platform
