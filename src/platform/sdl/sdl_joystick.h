#pragma once
#include "platform/input_sources.h"

typedef struct _SDL_Joystick SDL_Joystick;

namespace platform {

// The first game controller attached when the game opens its input.
class SdlJoystick : public JoystickSource {
public:
    SdlJoystick() = default;
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    bool Open() override;
    bool Attached() const override;
    bool Acquire() override { return Attached(); }
    // Failed once the controller has been unplugged.
    ReadResult Read(JoystickState& state) override;

private:
    bool subsystemReady_ = false;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace platform
