/*
 * Answers whether a game button is held by asking the keyboard and then the joystick. Each button
 * is named inside by its default key: the keyboard side translates that to the player's key
 * through KeyFor, while the joystick side switches on the default key itself. A device found not
 * acquired is acquired again on the way, and that device's query answers false. EndFrame belongs
 * after the frame's queries.
 */
#include "input/input_device.h"

#include <array>

#include "input/button_config.h"
#include "lang/texts.h"
#include "platform/input_sources.h"
#include "platform/text_encoding.h"
#include "platform/window.h"

InputDevice::InputDevice(const platform::Platform& platform) : platform_(platform) {
    keyboardOk_ = platform_.keyboard && platform_.keyboard->Open();
    // No controller yet is not an error: one plugged in later is read from then on.
    if (platform_.joystick) platform_.joystick->Open();
    // keyboardOk_ must be set before this call, which reads it to decide whether to touch the
    // keyboard.
    AcquireAll();
    ok_ = keyboardOk_;
    if (!ok_ && platform_.window)
        platform_.window->ShowMessage(platform::Cp932ToUtf8(Marked("入力機構の取得に失敗しました。")),
                                      "DirectInput8Create");
}

InputDevice::~InputDevice() = default;

void InputDevice::AcquireAll() {
    if (keyboardOk_) platform_.keyboard->Acquire();
    if (platform_.joystick) platform_.joystick->Acquire();
}

// The refusals are dropped here; a caller who wants to show them has to run SettleActionKeys on
// its own copy.
void InputDevice::SetActionKeys(const ActionKeys& keys) {
    keys_ = keys;
    SettleActionKeys(keys_);
}

// With OK moved to Space, Return gives Space, and Space itself, being no default key, also gives
// Space.
int InputDevice::KeyFor(int key) const {
    for (std::size_t i = 0; i < kDefaultActionKeys.size(); ++i)
        if (kDefaultActionKeys[i] == key) return keys_[i];
    return key;
}

void InputDevice::EndFrame() {
    if (keyboardOk_) platform_.keyboard->NextFrame();
    if (platform_.joystick) platform_.joystick->NextFrame();
}

bool InputDevice::KeyHeld(int key) {
    // A key outside 0..255 would index past the state array.
    if (!keyboardOk_ || key < 0 || key > 255) return false;
    std::array<std::uint8_t, 256> state{};
    switch (platform_.keyboard->Read(state)) {
        case platform::ReadResult::Ok:
            return (state[static_cast<std::size_t>(key)] & 0x80) != 0;
        case platform::ReadResult::NotAcquired:
            // This query has no state to look at; a later one can succeed once the devices are
            // back.
            AcquireAll();
            return false;
        case platform::ReadResult::Failed:
            return false;
    }
    return false;
}

bool InputDevice::JoystickHeld(int key) {
    if (!platform_.joystick) return false;
    platform::JoystickState state;
    // Any failure leads to a new Acquire here, whereas KeyHeld acquires again only on NotAcquired.
    if (platform_.joystick->Read(state) != platform::ReadResult::Ok) {
        platform_.joystick->Acquire();
        return false;
    }
    switch (key) {
        case platform::key::Escape: return JoystickButtonBit(state, cancelButton);
        case platform::key::Return: return JoystickButtonBit(state, okButton);
        case platform::key::Z: return JoystickButtonBit(state, performanceButton);
        case platform::key::X: return JoystickButtonBit(state, starCollectionButton);
        case platform::key::C: return JoystickButtonBit(state, spareButton);
        // An axis counts only beyond 500 either way: x = 500 is not Right, 501 is, and y grows
        // downwards.
        case platform::key::Up: return state.y < -500;
        case platform::key::Left: return state.x < -500;
        case platform::key::Right: return state.x > 500;
        case platform::key::Down: return state.y > 500;
        default: return false;
    }
}

bool InputDevice::JoystickAttached() const { return platform_.joystick && platform_.joystick->Attached(); }

bool InputDevice::JoystickButtonHeld(int n) {
    if (!platform_.joystick) return false;
    platform::JoystickState state;
    if (platform_.joystick->Read(state) != platform::ReadResult::Ok) {
        platform_.joystick->Acquire();
        return false;
    }
    return JoystickButtonBit(state, n);
}

// These pass default keys, not the player's; a remapped key would miss its case in JoystickHeld.
bool InputDevice::UpHeld() { return Held(platform::key::Up); }
bool InputDevice::DownHeld() { return Held(platform::key::Down); }
bool InputDevice::LeftHeld() { return Held(platform::key::Left); }
bool InputDevice::RightHeld() { return Held(platform::key::Right); }
bool InputDevice::PerformanceHeld() { return Held(platform::key::Z); }
bool InputDevice::StarCollectionHeld() { return Held(platform::key::X); }
bool InputDevice::OkHeld() { return Held(platform::key::Return); }
bool InputDevice::CancelHeld() { return Held(platform::key::Escape); }
