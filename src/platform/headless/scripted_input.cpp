/*
 * Copies the key and controller state set by the script to whoever reads it, or reports a failure
 * and leaves the caller's buffer untouched.
 */
#include "platform/headless/scripted_input.h"

namespace platform {

bool ScriptedKeyboard::Acquire() {
    // Calls are counted even when the keyboard was already acquired.
    ++acquireCount_;
    acquired_ = true;
    return true;
}

ReadResult ScriptedKeyboard::Read(std::array<std::uint8_t, 256>& state) {
    if (!acquired_) return ReadResult::NotAcquired;
    state = keys_;
    return ReadResult::Ok;
}

void ScriptedKeyboard::SetKey(int code, bool held) {
    // Codes outside 0..255 are ignored; a held key is stored as 0x80, the bit 7 that Read
    // promises.
    if (code < 0 || code >= static_cast<int>(keys_.size())) return;
    keys_[static_cast<std::size_t>(code)] = held ? 0x80 : 0x00;
}

ReadResult ScriptedJoystick::Read(JoystickState& state) {
    if (!attached_) return ReadResult::Failed;
    state = state_;
    return ReadResult::Ok;
}

void ScriptedJoystick::StartRumble(const Rumble& rumble) {
    if (attached_) rumbles_.push_back(rumble);
}

void ScriptedJoystick::SetAxes(int x, int y) {
    state_.x = x;
    state_.y = y;
}

void ScriptedJoystick::SetButton(int index, bool held) {
    if (index < 0 || index >= static_cast<int>(state_.buttons.size())) return;
    state_.buttons[static_cast<std::size_t>(index)] = held ? 0x80 : 0x00;
}

}  // namespace platform
