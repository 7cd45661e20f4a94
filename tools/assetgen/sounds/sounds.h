#pragma once
#include <string>

namespace assetgen {

// Writes every tune and effect the game loads into outDir (".sts", bytes inverted).
bool GenerateSounds(const std::string& outDir, std::string& error);

}  // namespace assetgen
