#pragma once

namespace platform {

// The game's key code for a physical key, given as an SDL scancode (the USB keyboard usage
// number), so keys keep their place whatever the layout; 0 for keys the game has no code for.
int GameKeyFromScancode(int scancode);

// A stick axis from SDL's -32768..32767 onto the game's -1000..1000, both ends reached.
int ScaleJoystickAxis(int value);

}  // namespace platform
