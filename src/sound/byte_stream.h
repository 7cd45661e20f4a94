#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "sound/sound_result.h"

class ClipLoader;

// The interfaces a stream object can be asked for.
enum class StreamInterface { Unknown, SequentialStream, Stream, LoaderSource };

// A readable, seekable, counted byte stream that the clip loader reads large sounds from, and
// that may be cloned and read on another thread. Ask for another interface with QueryInterface.
class ByteStream {
public:
    virtual SoundResult QueryInterface(StreamInterface which, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    // At zero the object goes; returns the count left.
    virtual std::uint32_t Release() = 0;
    virtual SoundResult Read(void* buffer, std::uint32_t count, std::uint32_t* readCount) = 0;
    // Origin 0 start, 1 current position, 2 end.
    virtual SoundResult Seek(std::int64_t distance, int origin, std::uint64_t* newPosition) = 0;
    virtual SoundResult Clone(ByteStream** out) = 0;

protected:
    ~ByteStream() = default;
};

// The second interface of a stream: which loader it was opened for.
class LoaderSource {
public:
    virtual SoundResult QueryInterface(StreamInterface which, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual SoundResult GetLoader(std::shared_ptr<ClipLoader>& out) = 0;

protected:
    ~LoaderSource() = default;
};

// Holds one reference to a stream and gives it back when it goes.
class StreamRef {
public:
    StreamRef() = default;
    // Takes over a reference the caller owns.
    explicit StreamRef(ByteStream* owned) : stream_(owned) {}
    ~StreamRef() { Reset(); }
    StreamRef(StreamRef&& other) noexcept : stream_(std::exchange(other.stream_, nullptr)) {}
    StreamRef& operator=(StreamRef&& other) noexcept {
        if (this != &other) {
            Reset();
            stream_ = std::exchange(other.stream_, nullptr);
        }
        return *this;
    }
    StreamRef(const StreamRef&) = delete;
    StreamRef& operator=(const StreamRef&) = delete;

    void Reset() {
        if (stream_) std::exchange(stream_, nullptr)->Release();
    }
    ByteStream* Get() const { return stream_; }
    ByteStream* operator->() const { return stream_; }
    explicit operator bool() const { return stream_ != nullptr; }

private:
    ByteStream* stream_ = nullptr;
};
