#pragma once
#include <string>
#include <string_view>

namespace platform {

// The game's texts are Shift-JIS (code page 932); the system speaks UTF-8.
// Bytes that do not convert become U+FFFD, never an error.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

}  // namespace platform
