/*
 * Turns held states into presses and releases by comparing each feed with the one before, and
 * masks spent buttons until they are let go.
 */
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

void PressTracker::Feed(ButtonSet held) {
    // Order matters: letting go clears a spent bit first, and held_ is overwritten last because
    // both edges compare against its old value.
    spent_.bits = static_cast<std::uint8_t>(spent_.bits & held.bits);
    const auto counted = static_cast<std::uint8_t>(held.bits & ~spent_.bits);
    pressed_.bits = static_cast<std::uint8_t>(counted & ~held_.bits);
    released_.bits = static_cast<std::uint8_t>(held_.bits & ~counted);
    held_.bits = counted;
}

void PressTracker::Feed(const Presses& frame) {
    if (reopening_) {
        reopening_ = false;
        // What was held when the screen was last fed is stale: a button let go meanwhile and
        // pressed now is a new press.
        held_ = {};
        // With Ok down across the reopening, it is masked until a feed finds it up.
        spent_ = frame.HeldBefore();
    }
    Feed(frame.held);
}

void PressTracker::Spend(ButtonSet buttons) {
    spent_.bits = static_cast<std::uint8_t>(spent_.bits | buttons.bits);
    // Clearing held_ too keeps the next feed from reporting a release.
    held_.bits = static_cast<std::uint8_t>(held_.bits & ~buttons.bits);
}
