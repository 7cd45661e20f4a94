#include "platform/sdl/sdl_joystick.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/input_mapping.h"

namespace platform {

SdlJoystick::~SdlJoystick() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (subsystemReady_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SdlJoystick::Open() {
    if (joystick_) return true;
    if (!subsystemReady_) subsystemReady_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (!subsystemReady_) return false;
    for (int i = 0; i < SDL_NumJoysticks() && !joystick_; ++i) joystick_ = SDL_JoystickOpen(i);
    return joystick_ != nullptr;
}

bool SdlJoystick::Attached() const {
    return joystick_ && SDL_JoystickGetAttached(joystick_);
}

ReadResult SdlJoystick::Read(JoystickState& state) {
    if (!Attached()) return ReadResult::Failed;
    SDL_JoystickUpdate();
    state.x = ScaleJoystickAxis(SDL_JoystickGetAxis(joystick_, 0));
    state.y = ScaleJoystickAxis(SDL_JoystickGetAxis(joystick_, 1));
    state.buttons.fill(0);
    const int buttons = std::min<int>(SDL_JoystickNumButtons(joystick_), static_cast<int>(state.buttons.size()));
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(joystick_, i)) state.buttons[static_cast<std::size_t>(i)] = 0x80;
    }
    return ReadResult::Ok;
}

}  // namespace platform
