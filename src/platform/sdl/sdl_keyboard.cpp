/*
 * Builds the game's table of 256 keys from window events. OnEvent records keys in held_ and
 * wentDown_, Read merges the two, and NextFrame forgets the finished frame's presses. After a
 * focus loss Read answers NotAcquired until Acquire is called.
 */
#include "platform/sdl/sdl_keyboard.h"

#include <SDL.h>

#include "platform/sdl/input_mapping.h"

namespace platform {

bool SdlKeyboard::Open() {
    // Key states come with the window's events.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool SdlKeyboard::Acquire() {
    acquired_ = true;
    return true;
}

ReadResult SdlKeyboard::Read(std::array<std::uint8_t, 256>& state) {
    if (!acquired_) return ReadResult::NotAcquired;
    // A tap pressed and released between two reads leaves held_ false but wentDown_ true, and
    // still reads 0x80.
    for (std::size_t key = 0; key < state.size(); ++key) state[key] = held_[key] || wentDown_[key] ? 0x80 : 0;
    if (returnHeldBack_) state[key::Return] = 0;
    return ReadResult::Ok;
}

void SdlKeyboard::NextFrame() {
    wentDown_.fill(false);
}

void SdlKeyboard::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        acquired_ = false;
        held_.fill(false);
        wentDown_.fill(false);
        return;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const bool down = event.type == SDL_KEYDOWN;
    if (event.key.keysym.scancode == SDL_SCANCODE_RETURN) {
        if (!down) returnHeldBack_ = false;
        // The chord belongs to the window (full screen); the game never sees that Enter.
        if (down && (event.key.keysym.mod & KMOD_ALT) != 0) {
            // If Alt is let go first, Enter's key repeats arrive without it and mark the key held;
            // this flag makes Read hide them while Enter stays down.
            returnHeldBack_ = true;
            return;
        }
    }
    const int key = GameKeyFromScancode(event.key.keysym.scancode);
    if (key <= 0) return;
    held_[static_cast<std::size_t>(key)] = down;
    if (down) wentDown_[static_cast<std::size_t>(key)] = true;
}

}  // namespace platform
