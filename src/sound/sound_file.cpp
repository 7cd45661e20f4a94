/*
 * Wraps one POSIX file descriptor, where -1 stands for no file, so reading, seeking or sizing a
 * closed file reports -1 without a system call.
 */
#include "sound/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

SoundFile::~SoundFile() {
    Close();
}

bool SoundFile::Open(const std::string& path) {
    Close();
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

void SoundFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

long SoundFile::Read(void* buffer, std::size_t size) {
    if (fd_ < 0) return -1;
    std::size_t done = 0;
    while (done < size) {
        // One read may return less than asked or be interrupted by a signal, so it is repeated. A
        // count below `size` therefore means the end of the file, and an error part way discards
        // the count.
        const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

std::int64_t SoundFile::Seek(std::int64_t offset, int origin) {
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (fd_ < 0 || origin < 0 || origin > 2) return -1;
    return ::lseek(fd_, static_cast<off_t>(offset), kWhence[origin]);
}

std::int64_t SoundFile::Size() const {
    struct stat info;
    if (fd_ < 0 || fstat(fd_, &info) != 0) return -1;
    return info.st_size;
}
