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

    // True when the executable's folder holds a file named "portable": the player's files stay
    // beside the executable.
    bool Portable() const;
    // The folder of the button file, the save slots and the screenshots, whatever folder the
    // game was started from: the executable's folder when Portable, else
    // $XDG_DATA_HOME/tessaloon/, with ~/.local/share standing in for an unset or relative
    // variable; the current folder only when no home is known. Nothing is created here.
    std::string PlayerFolder() const;
    // Where earlier versions kept the player's files, looked in that order: the current folder
    // when it holds the game's data, then the executable's folder. None when Portable; the
    // player's folder itself is never one of them.
    std::vector<std::string> EarlierPlayerFolders() const;

    // True when the folder holds the game's data: its pictures folder or its first sound.
    bool HoldsGameData(const std::string& folder) const;

private:
    platform::Files& files_;
};

// Copies each save slot and the button file that an earlier version left in one of the
// EarlierPlayerFolders, and that the player's folder lacks, into the player's folder (created
// when needed), whole through Files::ReplaceWhole; the earlier file is left as it is. One line
// for standard error per file copied, or found and not copied with the reason.
std::vector<std::string> CopyEarlierPlayerFiles(platform::Files& files);

// "tessaloon: missing file NAME; looked in: A, B" for standard error.
std::string MissingFileMessage(const std::string& name, const std::vector<std::string>& folders);
// Prints MissingFileMessage on standard error.
void ReportMissingFile(const std::string& name, const std::vector<std::string>& folders);
