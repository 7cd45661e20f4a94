#pragma once
#include <array>
#include <cstdint>

#include "platform/input_sources.h"
#include "platform/sdl/sdl_event_sink.h"

namespace platform {

// The system keyboard by key position, kept from the window's key events: a key that went down
// since the game's last frame reads held for one frame even if it was released before the game
// looked. Losing the window's focus unacquires it and lets go of every key, as the game expects;
// the Enter of the Alt+Enter chord is kept from the game until it is released.
class SdlKeyboard : public KeyboardSource, public SdlEventSink {
public:
    bool Open() override;
    bool Acquire() override;
    ReadResult Read(std::array<std::uint8_t, 256>& state) override;
    void NextFrame() override;

    void OnEvent(const SDL_Event& event) override;
    void OnWindowDestroyed() override {}

private:
    bool acquired_ = true;
    bool returnHeldBack_ = false;
    std::array<bool, 256> held_{};
    std::array<bool, 256> wentDown_{};
};

}  // namespace platform
