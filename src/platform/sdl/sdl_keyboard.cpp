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
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    if (!keys) return ReadResult::Failed;
    state.fill(0);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (!keys[scancode]) continue;
        const int key = GameKeyFromScancode(scancode);
        if (key > 0) state[static_cast<std::size_t>(key)] = 0x80;
    }
    if (returnHeldBack_) state[key::Return] = 0;
    return ReadResult::Ok;
}

void SdlKeyboard::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        acquired_ = false;
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
               (event.key.keysym.mod & KMOD_ALT) != 0) {
        returnHeldBack_ = true;
    } else if (event.type == SDL_KEYUP && event.key.keysym.scancode == SDL_SCANCODE_RETURN) {
        returnHeldBack_ = false;
    }
}

}  // namespace platform
