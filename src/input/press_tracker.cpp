#include "input/press_tracker.h"

#include "input/input_device.h"

ButtonSet ReadHeld(InputDevice& input) {
    ButtonSet held;
    held.Set(Button::Up, input.UpHeld());
    held.Set(Button::Down, input.DownHeld());
    held.Set(Button::Left, input.LeftHeld());
    held.Set(Button::Right, input.RightHeld());
    held.Set(Button::Performance, input.PerformanceHeld());
    held.Set(Button::StarCollection, input.StarCollectionHeld());
    held.Set(Button::Ok, input.OkHeld());
    held.Set(Button::Cancel, input.CancelHeld());
    return held;
}
