#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What ReadSmallFile found.
enum class SmallFileRead {
    Read,           // bytes hold the file, or its first `limit` bytes
    Missing,        // nothing by that name
    NotRegularFile, // a folder, a FIFO, a device: refused without waiting on it
    Failed,         // it exists but could not be opened or read
};

// What ReplaceWhole did: the file was replaced, or the old one stands and reason says why in the
// system's own words.
struct FileWrite {
    bool ok = false;
    std::string reason;
};

class Files {
public:
    virtual ~Files() = default;
    // Folder of the executable, ending in a separator.
    virtual std::string ExecutableDirectory() = 0;
    virtual std::string CurrentDirectory() = 0;
    virtual bool IsDirectory(const std::string& path) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // The path of an existing file whose name matches whatever its case on disk; the path
    // itself when nothing matches.
    virtual std::string ResolveCase(const std::string& path) = 0;
    // Replaces the file at path with bytes as one step: a file of its own beside it is written and
    // flushed to disk, then renamed over path. On any failure path keeps its old content. A
    // symbolic link stays a link: the file it points to is the one replaced.
    // The default writes nothing.
    virtual FileWrite ReplaceWhole(const std::string& /*path*/, const std::vector<std::uint8_t>& /*bytes*/) {
        return {false, "nothing can be written here"};
    }
    // Reads at most `limit` bytes of a player's file (a save slot, the button file). Only a
    // regular file is read: a FIFO or a device by that name would block the game or never end.
    // The default reads nothing.
    virtual SmallFileRead ReadSmallFile(const std::string& /*path*/, std::size_t /*limit*/,
                                        std::vector<std::uint8_t>& /*bytes*/) {
        return SmallFileRead::Missing;
    }
    // When a file's content last changed, in seconds since 1970 (UTC); none when it cannot be
    // told. The default tells none.
    virtual std::optional<std::int64_t> ModifiedTime(const std::string& /*path*/) { return std::nullopt; }

    // The player's surroundings. The defaults describe a system that offers none: no
    // environment, no home folder, nothing writable.
    // The value of an environment variable; empty when it is unset.
    virtual std::string Environment(const std::string& /*name*/) { return {}; }
    // The user's home folder, without a trailing separator; empty when unknown.
    virtual std::string HomeDirectory() { return {}; }
    // True when new files can be created in the folder.
    virtual bool IsWritableDirectory(const std::string& /*path*/) { return false; }
    // Creates the folder and any missing parents; true when it exists afterwards.
    virtual bool CreateDirectories(const std::string& /*path*/) { return false; }
};

}  // namespace platform
