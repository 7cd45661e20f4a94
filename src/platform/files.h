#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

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
    // Replaces the file at path with bytes as one step: a file beside it is written and flushed
    // to disk, then renamed over path. On any failure path keeps its old content.
    virtual bool ReplaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
};

}  // namespace platform
