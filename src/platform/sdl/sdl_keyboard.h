#pragma once
#include "platform/input_sources.h"
#include "platform/sdl/sdl_event_sink.h"

namespace platform {

// The system keyboard by key position. Losing the window's focus unacquires it, as the game
// expects; the Enter of the Alt+Enter chord is kept from the game until it is released.
class SdlKeyboard : public KeyboardSource, public SdlEventSink {
public:
    bool Open() override;
    bool Acquire() override;
    ReadResult Read(std::array<std::uint8_t, 256>& state) override;

    void OnEvent(const SDL_Event& event) override;
    void OnWindowDestroyed() override {}

private:
    bool acquired_ = true;
    bool returnHeldBack_ = false;
};

}  // namespace platform
