#pragma once
#include <string>

namespace assetgen {

// Writes every picture the game loads into outDir/picture/ (".spp", bytes inverted).
bool GeneratePictures(const std::string& outDir, std::string& error);
// One PNG showing every picture with its cell grid, for review.
bool WriteContactSheet(const std::string& pngPath, std::string& error);
// The window icon as a C++ header: a 32 x 32 RGBA array named kWindowIcon.
bool WriteIconHeader(const std::string& headerPath, std::string& error);
// The same icon for the desktop, as iconsDir/hicolor/SIZExSIZE/apps/tessaloon.png at 48, 128
// and 256 pixels.
bool WriteIconFiles(const std::string& iconsDir, std::string& error);

}  // namespace assetgen
