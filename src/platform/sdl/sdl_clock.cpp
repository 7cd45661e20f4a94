/*
 * Passes both clock calls straight to SDL's tick counter and delay.
 */
#include "platform/sdl/sdl_clock.h"

#include <SDL.h>

namespace platform {

std::uint32_t SdlClock::Milliseconds() {
    return SDL_GetTicks();
}

void SdlClock::Sleep(std::uint32_t ms) {
    SDL_Delay(ms);
}

}  // namespace platform
