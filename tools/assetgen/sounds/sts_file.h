#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes a sound file the way the game stores it: every byte inverted (255 - b).
bool WriteStsFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace assetgen
