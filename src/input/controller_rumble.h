#pragma once
#include "input/rumble_cues.h"
#include "platform/input_sources.h"

// The shake of each cue: a short, light pulse when the poet is hurt, a long heavy one when she
// falls.
platform::Rumble RumbleOf(RumbleCue cue);

// The cues on the platform's controller, unless the player turned rumble off.
class ControllerRumble : public RumbleCues {
public:
    explicit ControllerRumble(platform::JoystickSource* joystick) : joystick_(joystick) {}

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void Rumble(RumbleCue cue) override;

private:
    platform::JoystickSource* joystick_;
    bool enabled_ = true;
};
