#pragma once
#include <string>
#include <vector>

namespace platform {
class Files;
}

// Where the game finds its data and where it keeps the player's files. Every folder ends in a
// separator. The game runs from its own folder (data beside the executable) or installed under
// a prefix (executable in PREFIX/games, data in PREFIX/share/tessaloon).
class DataFolders {
public:
    explicit DataFolders(platform::Files& files) : files_(files) {}

    std::string ExecutableFolder() const;
    // The installed data folder, found from where the executable is: PREFIX/share/tessaloon/.
    std::string InstalledDataFolder() const;
    // The current folder, absolute.
    std::string CurrentFolder() const;

    // Where pictures are looked for, in order: beside the executable, then the installed data.
    std::vector<std::string> PictureFolders() const;
    // Where sounds are looked for once the media search found nothing: beside the executable,
    // then the installed data.
    std::vector<std::string> SoundFallbackFolders() const;

    // The folder of the button file, the save slots and the screenshots: the current folder
    // when it is the game's own (it holds the game's data) and can be written, as the game has
    // always been started; otherwise $XDG_DATA_HOME/tessaloon/, with ~/.local/share standing in
    // for an unset or relative variable. Nothing is created here.
    std::string PlayerFolder() const;
    // PlayerFolder, created (with its parents) when it does not exist yet; false when it cannot be.
    bool CreatePlayerFolder() const;

    // True when the folder holds the game's data: its pictures folder or its first sound.
    bool HoldsGameData(const std::string& folder) const;

private:
    platform::Files& files_;
};

// "tessaloon: missing file NAME; looked in: A, B" for standard error.
std::string MissingFileMessage(const std::string& name, const std::vector<std::string>& folders);
// Prints MissingFileMessage on standard error.
void ReportMissingFile(const std::string& name, const std::vector<std::string>& folders);
