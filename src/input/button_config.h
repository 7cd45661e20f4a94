#pragma once
#include <array>

#include "platform/input_sources.h"

class InputDevice;

// The joystick button assignment file: four little-endian 32-bit button numbers
// (Performance, Star Collection, OK, Cancel), 16 bytes, not inverted.
constexpr const char* kButtonConfigFile = "ipt.ipt";

using ButtonNumbers = std::array<int, 4>;

// True only when all four values were written whole.
bool SaveButtonConfig(const InputDevice& input, const char* path = kButtonConfigFile);
// Takes each complete value in file order; the others keep theirs. True only when all four were read.
bool LoadButtonConfig(InputDevice& input, const char* path = kButtonConfigFile);

// The file's reading on its own: each complete value in file order goes into `numbers`, the
// others keep theirs. Returns how many were read (0 when the file cannot be opened).
int ReadButtonFile(const char* path, ButtonNumbers& numbers);

// Whether joystick button `n` is held; a number outside the joystick's buttons (a damaged
// button file) is never held.
bool JoystickButtonBit(const platform::JoystickState& state, int n);
