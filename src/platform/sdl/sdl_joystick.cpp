#include "platform/sdl/sdl_joystick.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/input_mapping.h"

namespace platform {

SdlJoystick::~SdlJoystick() {
    Close();
    if (subsystemReady_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SdlJoystick::Open() {
    if (joystick_) return true;
    if (!subsystemReady_) subsystemReady_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    if (!subsystemReady_) return false;
    for (int i = 0; i < SDL_NumJoysticks() && !joystick_; ++i) joystick_ = SDL_JoystickOpen(i);
    if (joystick_) instance_ = SDL_JoystickInstanceID(joystick_);
    return joystick_ != nullptr;
}

void SdlJoystick::Close() {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    instance_ = -1;
    wentDown_.fill(false);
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
    for (std::size_t i = 0; i < wentDown_.size(); ++i) {
        if (wentDown_[i]) state.buttons[i] = 0x80;
    }
    return ReadResult::Ok;
}

void SdlJoystick::NextFrame() {
    wentDown_.fill(false);
}

void SdlJoystick::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYDEVICEADDED:
            // A controller plugged in (again) becomes the game's when it has none that works.
            if (subsystemReady_ && !Attached()) {
                Close();
                joystick_ = SDL_JoystickOpen(event.jdevice.which);
                if (joystick_) instance_ = SDL_JoystickInstanceID(joystick_);
            }
            break;
        case SDL_JOYDEVICEREMOVED:
            if (joystick_ && event.jdevice.which == instance_) Close();
            break;
        case SDL_JOYBUTTONDOWN:
            if (joystick_ && event.jbutton.which == instance_ && event.jbutton.button < wentDown_.size())
                wentDown_[event.jbutton.button] = true;
            break;
        default:
            break;
    }
}

}  // namespace platform
