#pragma once
#include <string>

// The names a player writes for keys in the settings file ("Z", "Return", "Up", "Space"...),
// and the game's key codes they stand for. Names are compared without regard to case.
// 0 when the name is not a key the game knows.
int KeyCodeNamed(const std::string& name);
// The name of a key code; empty for a code without one.
std::string KeyName(int code);
