#pragma once
#include <string>

#include "platform/platform.h"

// The folder of the executable, ending in a separator.
std::string ExeDirectory(const platform::Platform& platform);
// The folder the pictures are read from: "picture/" beside the executable, or in the installed
// data folder when there is none beside it.
std::string PictureDirectory(const platform::Platform& platform);
// The picture file name + ".spp" from the first picture folder that holds it. When none does,
// the path beside the executable, and standard error says which file is missing and where it
// was looked for.
std::string PicturePath(const platform::Platform& platform, const char* name);
// The path PicturePath gives when the file exists; empty, and nothing said, when it does not.
std::string FoundPicturePath(const platform::Platform& platform, const char* name);
