#pragma once
#include <array>

#include "input/action_keys.h"
#include "platform/platform.h"

// The eight buttons every scene asks for, from the keyboard or the joystick. Queries read the
// devices afresh and report held states; callers detect presses themselves.
class InputDevice {
public:
    explicit InputDevice(const platform::Platform& platform);
    virtual ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    bool IsOk() const { return ok_; }

    bool UpHeld();
    bool DownHeld();
    bool LeftHeld();
    bool RightHeld();
    bool PerformanceHeld();
    bool StarCollectionHeld();
    bool OkHeld();
    bool CancelHeld();

    // The player's keyboard keys for the eight buttons; a reserved key or one two buttons
    // would share gives that button back its default key.
    void SetActionKeys(const ActionKeys& keys);
    // The keyboard key that stands for a button now.
    int KeyOf(Button button) const { return keys_[static_cast<std::size_t>(button)]; }

    // The raw keyboard key, whatever button it stands for.
    bool KeyHeld(int key);
    // The joystick state that stands for a keyboard key.
    bool JoystickHeld(int key);
    bool JoystickButtonHeld(int n);
    // True while a joystick or controller is plugged in.
    bool JoystickAttached() const;
    void AcquireAll();

    // Called once the frame's update is over: taps end.
    void EndFrame();

    int performanceButton = 0;
    int starCollectionButton = 1;
    int spareButton = 2;
    int okButton = 3;
    int cancelButton = 4;

private:
    bool Held(int key) { return KeyHeld(KeyFor(key)) || JoystickHeld(key); }
    // The player's key for the button whose default key is `key`; any other key stands for itself.
    int KeyFor(int key) const;

    platform::Platform platform_;
    bool ok_ = false;
    bool keyboardOk_ = false;
    ActionKeys keys_ = kDefaultActionKeys;
};
