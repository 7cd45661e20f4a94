/*
 * Sends each cue's pulse to the joystick, and nothing when rumble is off or the joystick pointer
 * is null.
 */
#include "input/controller_rumble.h"

platform::Rumble RumbleOf(RumbleCue cue) {
    switch (cue) {
        case RumbleCue::Hurt:
            return {0x3000, 0x9000, 120};
        case RumbleCue::Fall:
            return {0xC000, 0x8000, 400};
    }
    return {};
}

void ControllerRumble::Rumble(RumbleCue cue) {
    if (enabled_ && joystick_) joystick_->StartRumble(RumbleOf(cue));
}
