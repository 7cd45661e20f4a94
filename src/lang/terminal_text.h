#pragma once
#include <string>
#include <string_view>

// Bytes from outside (an argument, a path, a line of a file, a library's message) made safe for
// standard error: control bytes (C0, DEL and the C1 characters) and bytes that are not valid
// UTF-8 are written as \xNN, so nothing in them can drive the player's terminal; valid text,
// Japanese included, passes as it is.
std::string ForTerminal(std::string_view bytes);
