/*
 * Keeps at most one device open and turns its state into the game's axes and buttons. Open and the
 * device-added event both go through OpenDevice, which prefers SDL's controller layer; whether
 * controller_ is set then decides how Read polls and which button events count. Presses seen by
 * OnEvent gather in wentDown_, and Read lays them over the polled state until NextFrame clears
 * them.
 */
#include "platform/sdl/sdl_joystick.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/input_mapping.h"

namespace platform {

SdlJoystick::~SdlJoystick() {
    // The device has to be closed while its subsystem is still up.
    Close();
    if (subsystemReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlJoystick::Open() {
    if (joystick_) return true;
    // The controller layer brings the joystick layer with it.
    if (!subsystemReady_) subsystemReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystemReady_) return false;
    // A device that fails to open is passed over and the next index tried.
    for (int i = 0; i < SDL_NumJoysticks() && !joystick_; ++i) OpenDevice(i);
    return joystick_ != nullptr;
}

void SdlJoystick::OpenDevice(int index) {
    if (SDL_IsGameController(index)) {
        controller_ = SDL_GameControllerOpen(index);
        // This joystick is borrowed from the controller, which goes on owning it.
        if (controller_) joystick_ = SDL_GameControllerGetJoystick(controller_);
    }
    // Reached for devices without a known layout, and for a controller that would not open as one.
    if (!joystick_) joystick_ = SDL_JoystickOpen(index);
    if (joystick_) instance_ = SDL_JoystickInstanceID(joystick_);
}

void SdlJoystick::Close() {
    // Closing the controller also releases its joystick, so closing both would release it twice.
    if (controller_) SDL_GameControllerClose(controller_);
    else if (joystick_) SDL_JoystickClose(joystick_);
    controller_ = nullptr;
    joystick_ = nullptr;
    instance_ = -1;
    // Presses of the old device must not show up on the next one.
    wentDown_.fill(false);
}

bool SdlJoystick::Attached() const {
    return joystick_ && SDL_JoystickGetAttached(joystick_);
}

ReadResult SdlJoystick::Read(JoystickState& state) {
    if (!Attached()) return ReadResult::Failed;
    SDL_JoystickUpdate();
    state.buttons.fill(0);
    if (controller_) {
        ReadController(state);
    } else {
        state.x = ScaleJoystickAxis(SDL_JoystickGetAxis(joystick_, 0));
        state.y = ScaleJoystickAxis(SDL_JoystickGetAxis(joystick_, 1));
        // Buttons beyond the room in the state are ignored.
        const int buttons = std::min<int>(SDL_JoystickNumButtons(joystick_), static_cast<int>(state.buttons.size()));
        for (int i = 0; i < buttons; ++i) {
            if (SDL_JoystickGetButton(joystick_, i)) state.buttons[static_cast<std::size_t>(i)] = 0x80;
        }
    }
    for (std::size_t i = 0; i < wentDown_.size(); ++i) {
        if (wentDown_[i]) state.buttons[i] = 0x80;
    }
    return ReadResult::Ok;
}

void SdlJoystick::ReadController(JoystickState& state) const {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const int n = GameButtonOfControllerButton(b);
        // The D-pad's buttons give -1, which must not become an index; they are read as directions
        // below.
        if (n >= 0 && SDL_GameControllerGetButton(controller_, static_cast<SDL_GameControllerButton>(b)))
            state.buttons[static_cast<std::size_t>(n)] = 0x80;
    }
    for (SDL_GameControllerAxis trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
        if (SDL_GameControllerGetAxis(controller_, trigger) >= kTriggerPressed)
            state.buttons[static_cast<std::size_t>(GameButtonOfTrigger(trigger))] = 0x80;
    }
    // The D-pad, where it is pressed, stands over the stick.
    auto pad = [this](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(controller_, b) != 0; };
    state.x = ScaleJoystickAxis(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX));
    state.y = ScaleJoystickAxis(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));
    // Each axis is overridden by itself: with left alone held, x becomes -1000 and y stays the
    // stick's. Left wins over right, and up over down.
    if (pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) state.x = -1000;
    else if (pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) state.x = 1000;
    if (pad(SDL_CONTROLLER_BUTTON_DPAD_UP)) state.y = -1000;
    else if (pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) state.y = 1000;
}

void SdlJoystick::NextFrame() {
    wentDown_.fill(false);
}

void SdlJoystick::StartRumble(const Rumble& rumble) {
    // A controller without motors says so and nothing happens: there is nothing to tell.
    if (Attached()) SDL_JoystickRumble(joystick_, rumble.lowMotor, rumble.highMotor, rumble.milliseconds);
}

void SdlJoystick::WentDown(int button) {
    // Drops the -1 of unmapped buttons and axes as well as raw button numbers of 32 and above.
    if (button >= 0 && button < static_cast<int>(wentDown_.size())) wentDown_[static_cast<std::size_t>(button)] = true;
}

void SdlJoystick::OnEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_JOYDEVICEADDED:
            // A controller plugged in (again) becomes the game's when it has none that works.
            if (subsystemReady_ && !Attached()) {
                // Clears the handle of an unplugged device first, as OpenDevice opens a plain
                // joystick only while joystick_ is null.
                Close();
                // For this event `which` is a device index; in the other events here it is the
                // instance id.
                OpenDevice(event.jdevice.which);
            }
            break;
        case SDL_JOYDEVICEREMOVED:
            if (joystick_ && event.jdevice.which == instance_) Close();
            break;
        case SDL_JOYBUTTONDOWN:
            // A laid-out controller's raw numbers are not the game's: its own events below count.
            if (joystick_ && !controller_ && event.jbutton.which == instance_) WentDown(event.jbutton.button);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (controller_ && event.cbutton.which == instance_)
                WentDown(GameButtonOfControllerButton(event.cbutton.button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            // A stick pushed to 20000 passes this test too, but its axis maps to -1 and WentDown
            // drops it.
            if (controller_ && event.caxis.which == instance_ && event.caxis.value >= kTriggerPressed)
                WentDown(GameButtonOfTrigger(event.caxis.axis));
            break;
        default:
            break;
    }
}

}  // namespace platform
