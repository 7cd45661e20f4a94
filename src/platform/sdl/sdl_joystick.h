#pragma once
#include <array>
#include <cstdint>

#include "platform/input_sources.h"
#include "platform/sdl/sdl_event_sink.h"

typedef struct _SDL_Joystick SDL_Joystick;

namespace platform {

// The first game controller: the first attached when the game opens its input, else the first
// plugged in later. One that is unplugged is opened again when it (or another) comes back.
// A button that went down since the game's last frame reads held for that frame.
class SdlJoystick : public JoystickSource, public SdlEventSink {
public:
    SdlJoystick() = default;
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    bool Open() override;
    bool Attached() const override;
    bool Acquire() override { return Attached(); }
    // Failed while no controller is attached.
    ReadResult Read(JoystickState& state) override;
    void NextFrame() override;

    void OnEvent(const SDL_Event& event) override;
    void OnWindowDestroyed() override {}

private:
    void Close();

    bool subsystemReady_ = false;
    SDL_Joystick* joystick_ = nullptr;
    std::int32_t instance_ = -1;
    std::array<bool, 32> wentDown_{};
};

}  // namespace platform
