#pragma once

struct SDL_Window;

namespace platform {

// Whether a window manager that keeps the desktop conventions (EWMH) looks after the window's
// display. Only such a manager answers a request for full screen: SDL sends one and waits a
// tenth of a second for the window to change, in vain on a bare X display. True where the
// display is not X11 (Wayland, other systems): there the system's own full screen is used.
bool DisplayHasWindowManager(SDL_Window* window);

}  // namespace platform
