/*
 * Reading and seeking share one offset, at_, which Seek may put beyond the last byte; Read then
 * succeeds with a count of zero.
 */
#include "memory_stream.h"

#include <algorithm>
#include <cstring>

SoundResult MemoryStream::Read(void* buffer, std::uint32_t count, std::uint32_t* readCount) {
    // Comparing first keeps the unsigned subtraction from wrapping: with 10 bytes and at_ at 12,
    // left is 0.
    const std::uint64_t left = at_ < bytes_->size() ? bytes_->size() - at_ : 0;
    const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, left));
    if (n > 0) std::memcpy(buffer, bytes_->data() + at_, n);
    at_ += n;
    if (readCount) *readCount = n;
    return kSoundOk;  // a short count at the end, as the game's file stream answers
}

SoundResult MemoryStream::Seek(std::int64_t distance, int origin, std::uint64_t* newPosition) {
    std::int64_t base = 0;
    if (origin == 1) base = static_cast<std::int64_t>(at_);
    else if (origin == 2) base = static_cast<std::int64_t>(bytes_->size());
    else if (origin != 0) return kSoundFail;
    // Refused before at_ changes, so a failed seek keeps the old position. From base 4, -4 reaches
    // 0 and -5 fails.
    if ((distance < 0 && -distance > base) ||
        (distance > 0 && distance > INT64_MAX - base))
        return kSoundFail;
    at_ = static_cast<std::uint64_t>(base + distance);
    if (newPosition) *newPosition = at_;
    return kSoundOk;
}
