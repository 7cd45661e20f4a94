/*
 * Finds the executable's folder and the picture files through DataFolders. The picture functions
 * walk its folders in order and take the first that fits; without file services they fall back to
 * a relative path or an empty one. PicturePath builds on FoundPicturePath and adds the report of a
 * missing file.
 */
#include "app/paths.h"

#include "app/data_folders.h"
#include "platform/files.h"

std::string ExeDirectory(const platform::Platform& platform) {
    if (!platform.files) return std::string();
    return DataFolders(*platform.files).ExecutableFolder();
}

std::string PictureDirectory(const platform::Platform& platform) {
    if (!platform.files) return "picture/";
    const auto folders = DataFolders(*platform.files).PictureFolders();
    for (const std::string& folder : folders) {
        if (platform.files->IsDirectory(folder)) return folder;
    }
    // front() needs the list to hold at least one folder.
    return folders.front();
}

std::string FoundPicturePath(const platform::Platform& platform, const char* name) {
    if (!platform.files) return std::string();
    const std::string file = std::string(name) + ".spp";
    for (const std::string& folder : DataFolders(*platform.files).PictureFolders()) {
        // Folder and file are joined as they are, so each folder must end in a separator.
        if (platform.files->Exists(folder + file)) return folder + file;
    }
    return std::string();
}

std::string PicturePath(const platform::Platform& platform, const char* name) {
    const std::string file = std::string(name) + ".spp";
    if (!platform.files) return "picture/" + file;
    std::string found = FoundPicturePath(platform, name);
    if (!found.empty()) return found;
    const auto folders = DataFolders(*platform.files).PictureFolders();
    ReportMissingFile(file, folders);
    return folders.front() + file;
}
