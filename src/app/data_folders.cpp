/*
 * Works out folder paths from the executable's place, the environment and the current folder, and
 * brings the player's files from where they used to be kept to where they are kept now.
 * DataFolders holds only a reference to Files, so each answer is worked out anew and Files must
 * outlive it. CopyEarlierPlayerFiles takes its target from PlayerFolder and its sources from
 * EarlierPlayerFolders, and uses the first source that has a given file.
 */
#include "app/data_folders.h"

#include <cstdio>

#include "app/game_app.h"
#include "input/button_config.h"
#include "lang/terminal_text.h"
#include "platform/files.h"
#include "progress/save_format.h"

namespace {

std::string WithSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// "/usr/games/" -> "/usr/"; a folder with no parent stays as it is.
std::string ParentFolder(const std::string& folder) {
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    // "/usr/games" has its last slash at index 4, so the first 5 characters, "/usr/", are kept.
    // The root survives because the trimming above stops at one character.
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

bool DataFolders::Portable() const {
    const std::string mark = ExecutableFolder() + "portable";
    // A folder of that name does not make the game portable.
    return files_.Exists(mark) && !files_.IsDirectory(mark);
}

std::string DataFolders::PlayerFolder() const {
    if (Portable()) return ExecutableFolder();
    // A relative value is not a place the player named; the XDG rules say to ignore it.
    const std::string dataHome = files_.Environment("XDG_DATA_HOME");
    // WithSeparator makes "/data" and "/data/" both give "/data/tessaloon/".
    if (!dataHome.empty() && dataHome.front() == '/') return WithSeparator(dataHome) + "tessaloon/";
    const std::string home = files_.HomeDirectory();
    if (!home.empty()) return WithSeparator(home) + ".local/share/tessaloon/";
    return CurrentFolder();
}

std::vector<std::string> DataFolders::EarlierPlayerFolders() const {
    if (Portable()) return {};
    const std::string player = PlayerFolder();
    std::vector<std::string> earlier;
    const std::string current = CurrentFolder();
    // The game can be started from anywhere, so the current folder counts only when it looks like
    // the game's own; the executable's folder needs no such sign.
    if (HoldsGameData(current) && current != player) earlier.push_back(current);
    const std::string executable = ExecutableFolder();
    // The comparison with current keeps a folder from being listed twice when the game is started
    // from its own folder.
    if (executable != player && executable != current) earlier.push_back(executable);
    return earlier;
}

std::vector<std::string> CopyEarlierPlayerFiles(platform::Files& files) {
    const DataFolders folders(files);
    const std::string player = folders.PlayerFolder();
    // Each name goes with the size of the largest file the game writes under it, the limit for the
    // copy below.
    std::vector<std::pair<std::string, std::size_t>> names = {{kButtonConfigFile, kButtonFileSize}};
    for (int slot = 0; slot < kSaveSlots; ++slot) names.emplace_back(SaveFileName(slot), kLargestSave);

    std::vector<std::string> said;
    for (const auto& [name, largest] : names) {
        const std::string to = player + name;
        // A file already in the player's folder is never replaced, which also means that a file
        // copied once is passed over at later starts.
        if (files.Exists(to)) continue;
        for (const std::string& folder : folders.EarlierPlayerFolders()) {
            const std::string from = folder + name;
            if (!files.Exists(from)) continue;
            const std::string notCopied = "tessaloon: " + from + " is not copied to " + to + ": ";
            std::vector<std::uint8_t> bytes;
            // One byte more than the game ever writes, so that a longer file is not cut short.
            const platform::SmallFileRead read = files.ReadSmallFile(from, largest + 1, bytes);
            if (read == platform::SmallFileRead::NotRegularFile) {
                said.push_back(notCopied + "it is not a regular file");
            } else if (read != platform::SmallFileRead::Read) {
                said.push_back(notCopied + "it cannot be read");
            } else if (bytes.size() > largest) {
                said.push_back(notCopied + "it is longer than any the game writes");
            } else {
                // The folder is made only once there is something to put in it. The outcome is not
                // looked at, because a folder that could not be made shows up in the result of
                // ReplaceWhole.
                if (!files.IsDirectory(player)) files.CreateDirectories(player);
                const platform::FileWrite write = files.ReplaceWhole(to, bytes);
                said.push_back(write.ok ? "tessaloon: copied " + from + " to " + to +
                                              ", where the player's files are kept now; the old one is left as it was"
                                        : notCopied + write.reason);
            }
            // The first folder that has the file settles the matter, even when it could not be
            // copied: a file from a later folder is not taken in its place.
            break;
        }
    }
    return said;
}

std::string MissingFileMessage(const std::string& name, const std::vector<std::string>& folders) {
    std::string message = "tessaloon: missing file " + ForTerminal(name) + "; looked in:";
    for (std::size_t i = 0; i < folders.size(); ++i) message += (i ? ", " : " ") + ForTerminal(folders[i]);
    return message;
}

void ReportMissingFile(const std::string& name, const std::vector<std::string>& folders) {
    // The message goes through "%s", so a percent sign in a path is printed as it is.
    std::fprintf(stderr, "%s\n", MissingFileMessage(name, folders).c_str());
}
