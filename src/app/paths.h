#pragma once
#include <string>

#include "platform/platform.h"

// The folder of the executable, ending in a separator.
std::string ExeDirectory(const platform::Platform& platform);
// The folder the pictures are read from: "picture/" beside the executable.
std::string PictureDirectory(const platform::Platform& platform);
// PictureDirectory + name + ".spp".
std::string PicturePath(const platform::Platform& platform, const char* name);
