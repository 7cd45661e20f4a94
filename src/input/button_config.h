#pragma once

class InputDevice;

// The joystick button assignment file: four little-endian 32-bit button numbers
// (Performance, Star Collection, OK, Cancel), 16 bytes, not inverted.
constexpr const char* kButtonConfigFile = "ipt.ipt";

// True only when all four values were written whole.
bool SaveButtonConfig(const InputDevice& input, const char* path = kButtonConfigFile);
// Takes each complete value in file order; the others keep theirs. True only when all four were read.
bool LoadButtonConfig(InputDevice& input, const char* path = kButtonConfigFile);
