#include "app/paths.h"

#include "platform/files.h"

std::string ExeDirectory(const platform::Platform& platform) {
    if (!platform.files) return std::string();
    std::string dir = platform.files->ExecutableDirectory();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string PictureDirectory(const platform::Platform& platform) {
    return ExeDirectory(platform) + "picture/";
}

std::string PicturePath(const platform::Platform& platform, const char* name) {
    return PictureDirectory(platform) + name + ".spp";
}
