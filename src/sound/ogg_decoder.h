#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "sound/wave_image.h"

class SoundFile;

// The decoder block of an Ogg Vorbis sound: the vorbisfile state (kept out of this header, so
// only the decoder's own file sees the library) and the header values of the sound's WaveImage.
// The streams of one sound share it from the read-ahead thread, so every use but Open happens
// while Hold() is kept.
class OggDecoder {
public:
    // Applied to every byte the decoder reads from its file; none leaves the bytes as stored.
    using ReadTransform = void (*)(std::uint8_t* buffer, std::size_t length);

    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // Opens the decoder on `file` and prepares the WaveImage values; false, and cleared, when
    // the data is no Ogg Vorbis stream with stream information.
    bool Open(SoundFile* file, ReadTransform transform);
    bool IsOpen() const { return open_; }
    const WaveImage& Image() const { return image_; }
    // Whether the file's last whole page does not end the stream: the file was cut short, and
    // the stated length is only what its whole pages hold.
    bool IsCutShort() const { return cutShort_; }

    // Decodes 16-bit little-endian signed samples: bytes written, 0 at the end of the stream,
    // negative on a decoding error or once cleared.
    long Read(char* buffer, int room);
    // Back to the first sample.
    void Rewind();
    void Clear();
    // How far Read has decoded since the opening or the last rewind.
    double SecondsDecoded() const;

    std::unique_lock<std::mutex> Hold() { return std::unique_lock(mutex_); }

private:
    struct Vorbis;

    std::mutex mutex_;
    std::unique_ptr<Vorbis> vorbis_;
    bool open_ = false;
    bool cutShort_ = false;
    std::uint64_t decodedBytes_ = 0;
    WaveImage image_;
};

// How decoding a whole sound at load ended.
enum class OggImageEnd {
    Whole,
    CutShort,  // the stream ended before its stated length, or the file was cut short
    Damaged,   // a decoding error part way: the image holds what came before it
    Failed,    // a decoding error before the first sample: the buffer is emptied
};

// Decodes the whole sound into `buffer` (already sized to the declared size) after the 46-byte
// header, then clears the decoder. What was decoded up to the end of the stream or to the first
// decoding error is kept: the buffer is cut to it and its header says that size.
OggImageEnd DecodeOggImage(OggDecoder& decoder, std::vector<std::uint8_t>& buffer);
