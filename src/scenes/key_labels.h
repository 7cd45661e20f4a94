#pragma once
#include <initializer_list>
#include <string>

#include "input/press_tracker.h"

class InputDevice;
class Texts;

// The key a button has now, as the help names it: its default key's label ("Enter", "Z"), or
// the name of the key the player chose.
std::string ButtonKeyLabel(Button button, const InputDevice& input);

// What the player presses for any of the buttons, in the language in use: the keys joined, and
// with a controller plugged in its buttons too ("Z・Enter キー／ボタン0・3").
std::string ButtonsToPress(std::initializer_list<Button> buttons, const InputDevice& input, const Texts& texts);
