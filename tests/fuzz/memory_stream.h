/*
 * Serves bytes in memory through a reference-counted stream that starts with one reference and
 * deletes itself when Release drops the last. Clones share the bytes, but each has its own
 * position and count.
 */
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/byte_stream.h"

// A byte stream over bytes held in memory, shared by its clones, for feeding the sound loader
// without a file.
class MemoryStream final : public ByteStream {
public:
    explicit MemoryStream(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::uint64_t at = 0)
        : bytes_(std::move(bytes)), at_(at) {}

    SoundResult QueryInterface(StreamInterface which, void** out) override {
        if (!out) return kSoundFail;
        // This one interface is refused; a request for another returns this same object with an
        // added reference, which the caller must release.
        if (which == StreamInterface::LoaderSource) {
            *out = nullptr;
            return kSoundNoInterface;
        }
        AddRef();
        *out = static_cast<ByteStream*>(this);
        return kSoundOk;
    }
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override {
        const std::uint32_t left = --references_;
        if (left == 0) delete this;
        return left;
    }
    SoundResult Read(void* buffer, std::uint32_t count, std::uint32_t* readCount) override;
    SoundResult Seek(std::int64_t distance, int origin, std::uint64_t* newPosition) override;
    // The clone starts at the current position, and its first reference belongs to the caller.
    SoundResult Clone(ByteStream** out) override {
        if (!out) return kSoundFail;
        *out = new MemoryStream(bytes_, at_);
        return kSoundOk;
    }

private:
    // Private, so the object must come from new and end through Release.
    ~MemoryStream() = default;

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::uint64_t at_;
    std::atomic<std::uint32_t> references_{1};
};
