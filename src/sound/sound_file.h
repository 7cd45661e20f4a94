#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A sound file opened for reading, closed when the object goes.
class SoundFile {
public:
    SoundFile() = default;
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Bytes read, or -1 when the read fails.
    long Read(void* buffer, std::size_t size);
    // Moves the position (origin 0 start, 1 current, 2 end); the new position, or -1.
    std::int64_t Seek(std::int64_t offset, int origin);
    std::int64_t Size() const;

private:
    int fd_ = -1;
};
