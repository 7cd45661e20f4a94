#include "app/data_folders.h"

#include <cstdio>

#include "app/game_app.h"
#include "lang/terminal_text.h"
#include "platform/files.h"

namespace {

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// "/usr/games/" -> "/usr/"; a folder with no parent stays as it is.
std::string ParentFolder(const std::string& folder) {
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return WithSeparator(folder) + "../";
    return trimmed.substr(0, slash + 1);
}

}  // namespace

std::string DataFolders::ExecutableFolder() const {
    return WithSeparator(files_.ExecutableDirectory());
}

std::string DataFolders::InstalledDataFolder() const {
    return ParentFolder(ExecutableFolder()) + "share/tessaloon/";
}

std::string DataFolders::CurrentFolder() const {
    return WithSeparator(files_.CurrentDirectory());
}

std::vector<std::string> DataFolders::PictureFolders() const {
    return {ExecutableFolder() + "picture/", InstalledDataFolder() + "picture/"};
}

std::vector<std::string> DataFolders::SoundFallbackFolders() const {
    return {ExecutableFolder(), InstalledDataFolder()};
}

bool DataFolders::HoldsGameData(const std::string& folder) const {
    std::string firstSound;
    SeFileName(0, firstSound);
    return files_.IsDirectory(folder + "picture") || files_.Exists(folder + firstSound);
}

std::string DataFolders::PlayerFolder() const {
    const std::string current = CurrentFolder();
    if (HoldsGameData(current) && files_.IsWritableDirectory(current)) return current;
    // A relative value is not a place the player named; the XDG rules say to ignore it.
    const std::string dataHome = files_.Environment("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.front() == '/') return WithSeparator(dataHome) + "tessaloon/";
    const std::string home = files_.HomeDirectory();
    if (!home.empty()) return WithSeparator(home) + ".local/share/tessaloon/";
    return current;
}

bool DataFolders::CreatePlayerFolder() const {
    const std::string folder = PlayerFolder();
    return files_.IsDirectory(folder) || files_.CreateDirectories(folder);
}

std::string MissingFileMessage(const std::string& name, const std::vector<std::string>& folders) {
    std::string message = "tessaloon: missing file " + ForTerminal(name) + "; looked in:";
    for (std::size_t i = 0; i < folders.size(); ++i) message += (i ? ", " : " ") + ForTerminal(folders[i]);
    return message;
}

void ReportMissingFile(const std::string& name, const std::vector<std::string>& folders) {
    std::fprintf(stderr, "%s\n", MissingFileMessage(name, folders).c_str());
}
