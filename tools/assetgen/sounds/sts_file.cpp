/*
 * Writes a sound to disk from an inverted copy, leaving the caller's bytes as they were.
 */
#include "sts_file.h"

#include <cstdio>
#include <memory>

namespace assetgen {

bool WriteStsFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::vector<std::uint8_t> inverted(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) inverted[i] = static_cast<std::uint8_t>(255 - bytes[i]);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    // Closing is part of the check, since buffered data may fail only when it is flushed; release
    // keeps the deleter from closing the file a second time.
    if (std::fwrite(inverted.data(), 1, inverted.size(), file.get()) != inverted.size() ||
        std::fclose(file.release()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace assetgen
