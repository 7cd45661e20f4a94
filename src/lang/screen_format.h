#pragma once
#include <cstddef>

// snprintf for a text shown on the screen, whose format may come from a catalogue: every width
// and precision the format writes is held to the buffer's size first. What would not fit is cut
// either way, so the text shown is the same, but no format can make the formatting itself run
// for seconds (a width of a billion is a billion characters of padding to produce).
[[gnu::format(printf, 3, 4)]] void FormatForScreen(char* out, std::size_t size, const char* format, ...);
