#pragma once
#include <string>

#include "platform/files.h"

namespace platform {

// Files on a POSIX file system. Paths may use '/' or '\\'; names are matched whatever their
// case on disk when the exact name does not exist, as the game's data names expect.
class PosixFiles : public Files {
public:
    std::string ExecutableDirectory() override;
    // Without a trailing separator; the game adds its own when it builds paths from it.
    std::string CurrentDirectory() override;
    bool IsDirectory(const std::string& path) override;
    bool Exists(const std::string& path) override;
    std::optional<std::int64_t> ModifiedTime(const std::string& path) override;
    // Separators become '/'; each component that exists takes its name on disk, the others
    // keep the spelling given.
    std::string ResolveCase(const std::string& path) override;
    // The file beside it is created exclusively under a name of its own (".NAME.XXXXXX"), so two
    // copies of the game writing the same file never share it; it takes the old file's mode.
    FileWrite ReplaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
    // Opened without blocking and checked with fstat before any read.
    SmallFileRead ReadSmallFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) override;
    std::string Environment(const std::string& name) override;
    // $HOME, or the password database's entry when it is unset.
    std::string HomeDirectory() override;
    bool IsWritableDirectory(const std::string& path) override;
    bool CreateDirectories(const std::string& path) override;

    // Stands in for the executable's folder (tests, the replay runner); empty restores it.
    void SetExecutableDirectory(const std::string& directory);

private:
    std::string executableDirectory_;
};

}  // namespace platform
