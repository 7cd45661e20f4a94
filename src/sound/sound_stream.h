#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "sound/byte_stream.h"
#include "sound/sound_file.h"
#include "sound/stream_owner.h"

class OggDecoder;

// The stream a large sound is loaded and played from. For a WAVE sound it serves the file's
// bytes as its owner transforms them after reading; for an Ogg Vorbis sound it answers the
// loader's first nine reads with the pieces of the sound's WaveImage header, in the order the
// loader asks for them, and every later read with PCM decoded on the spot from the sound's
// decoder. Every read looks the sound up in its owner's table, so a read after Unload fails.
// Counted: it starts with one reference; Release at zero deletes it.
class SoundStream final : public ByteStream, public LoaderSource {
public:
    SoundStream(StreamOwner* owner, std::string name, std::uint32_t headerStep = 0);

    // Closes first; then opens the file for reading and keeps the loader.
    SoundResult Open(const std::string& path, std::shared_ptr<ClipLoader> loader);
    void Close();

    SoundResult QueryInterface(StreamInterface which, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    SoundResult Read(void* buffer, std::uint32_t count, std::uint32_t* readCount) override;
    SoundResult Seek(std::int64_t distance, int origin, std::uint64_t* newPosition) override;
    SoundResult Clone(ByteStream** out) override;
    SoundResult GetLoader(std::shared_ptr<ClipLoader>& out) override;

    // How many header pieces have been delivered: 0 at creation, 9 and more once PCM is served.
    std::uint32_t HeaderStep() const { return headerStep_; }

private:
    ~SoundStream();
    SoundResult SeekLocked(std::int64_t distance, int origin, std::uint64_t* newPosition);
    void CloseLocked();
    std::uint32_t ReadOggHeader(std::uint8_t* buffer, std::uint32_t count, const OggDecoder& decoder);

    StreamOwner* owner_;
    std::string name_;
    std::atomic<std::uint32_t> headerStep_;
    std::atomic<std::int32_t> references_{1};
    std::mutex mutex_;
    std::shared_ptr<ClipLoader> loader_;
    SoundFile file_;
    std::string path_;
};
