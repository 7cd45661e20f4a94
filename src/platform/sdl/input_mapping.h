#pragma once

namespace platform {

// The game's key code for a physical key, given as an SDL scancode (the USB keyboard usage
// number), so keys keep their place whatever the layout; 0 for keys the game has no code for.
int GameKeyFromScancode(int scancode);

// A stick axis from SDL's -32768..32767 onto the game's -1000..1000, both ends reached.
int ScaleJoystickAxis(int value);

// A game controller's buttons on the game's joystick button numbers: south 0, east 1, west 2,
// Start 3 and Back 4, where the default assignment looks for Performance, Star collection, the
// C key's spare button, OK and Cancel; then north 5, the shoulders 6 and 7, the triggers 8 and 9,
// the stick clicks 10 and 11, all within the 0..11 the button configuration can assign. Guide,
// the extra and paddle buttons and the touchpad follow from 12. The D-pad moves, as the stick.
// Given an SDL_GameControllerButton; -1 for the D-pad and anything unknown.
int GameButtonOfControllerButton(int button);
// The button number of a trigger, given as an SDL_GameControllerAxis; -1 for the other axes.
int GameButtonOfTrigger(int axis);
// A trigger pulled this far (0..32767) or further counts as pressed.
constexpr int kTriggerPressed = 16384;

}  // namespace platform
