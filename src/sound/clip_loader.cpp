#include "sound/clip_loader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/midi_renderer.h"

namespace {

constexpr int kMostChunks = 64;

std::uint32_t Little32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Little16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool ReadPiece(ByteStream* stream, void* buffer, std::uint32_t size) {
    std::uint32_t got = 0;
    return SoundSucceeded(stream->Read(buffer, size, &got)) && got == size;
}

std::vector<std::int16_t> Convert(const PcmFormat& format, const std::uint8_t* data, std::size_t size) {
    PcmConverter converter(format);
    std::vector<std::int16_t> frames;
    converter.Push(data, size, frames);
    converter.Finish(frames);
    return frames;
}

// The PCM layout of a WAVE format block; false unless it is plain PCM the mixer can play.
bool ParseWaveFormat(const std::uint8_t* block, std::size_t size, PcmFormat& out) {
    if (size < 16 || Little16(block) != 1) return false;
    out.channels = Little16(block + 2);
    out.rate = Little32(block + 4);
    out.bits = Little16(block + 14);
    return out.IsPlayable();
}

}  // namespace

SoundResult ClipLoader::LoadFromMemory(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out) {
    out.reset();
    if (!data || size < 4) return kSoundFail;
    if (std::memcmp(data, "MThd", 4) == 0) return LoadMidi(data, size, out);
    if (std::memcmp(data, "RIFF", 4) == 0) return LoadWave(data, size, out);
    return kSoundFail;
}

SoundResult ClipLoader::LoadMidi(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out) {
    std::string error;
    if (!midi_ || !midi_->Check(data, size, error)) return kSoundFail;
    auto file = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    std::shared_ptr<PcmBuffer>& pcm = rendered_[*file];
    if (!pcm) {
        pcm = std::make_shared<PcmBuffer>();
        renders_.Add(file, pcm);
    }
    out = std::make_shared<SoundClip>(pcm);
    return kSoundOk;
}

SoundResult ClipLoader::LoadWave(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out) {
    if (size < 12 || std::memcmp(data + 8, "WAVE", 4) != 0) return kSoundFail;
    PcmFormat format;
    bool haveFormat = false;
    std::size_t at = 12;
    for (int chunk = 0; chunk < kMostChunks && size - at >= 8; ++chunk) {
        const std::uint8_t* header = data + at;
        const std::size_t length = Little32(header + 4);
        at += 8;
        const std::size_t present = std::min(length, size - at);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!ParseWaveFormat(data + at, present, format)) return kSoundFail;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) return kSoundFail;
            // A file cut short plays what it has.
            const auto frames = Convert(format, data + at, present);
            out = std::make_shared<SoundClip>(PcmBuffer::Whole(frames, frames.size() / 2));
            return kSoundOk;
        }
        if (length > size - at) break;
        at += length + (length & 1);
        if (at > size) break;
    }
    return kSoundFail;
}

SoundResult ClipLoader::LoadFromStream(ByteStream* stream, std::shared_ptr<SoundClip>& out) {
    out.reset();
    if (!stream) return kSoundFail;
    std::uint8_t piece[8];
    if (!ReadPiece(stream, piece, 4) || std::memcmp(piece, "RIFF", 4) != 0) return kSoundFail;
    if (!ReadPiece(stream, piece, 4)) return kSoundFail;
    if (!ReadPiece(stream, piece, 4) || std::memcmp(piece, "WAVE", 4) != 0) return kSoundFail;
    if (!SoundSucceeded(stream->Seek(0, 0, nullptr))) return kSoundFail;
    if (!ReadPiece(stream, piece, 8) || std::memcmp(piece, "RIFF", 4) != 0) return kSoundFail;
    if (!ReadPiece(stream, piece, 4) || std::memcmp(piece, "WAVE", 4) != 0) return kSoundFail;

    PcmFormat format;
    bool haveFormat = false;
    for (int chunk = 0; chunk < kMostChunks; ++chunk) {
        if (!ReadPiece(stream, piece, 8)) return kSoundFail;
        const std::uint32_t length = Little32(piece + 4);
        if (std::memcmp(piece, "fmt ", 4) == 0) {
            if (length < 16 || length > 256) return kSoundFail;
            std::uint8_t block[256];
            if (!ReadPiece(stream, block, length) || !ParseWaveFormat(block, length, format)) return kSoundFail;
            haveFormat = true;
            if ((length & 1) && !SoundSucceeded(stream->Seek(1, 1, nullptr))) return kSoundFail;
        } else if (std::memcmp(piece, "data", 4) == 0) {
            std::uint64_t position = 0;
            if (!haveFormat || !SoundSucceeded(stream->Seek(0, 1, &position))) return kSoundFail;
            stream->AddRef();
            out = std::make_shared<SoundClip>(StreamRef(stream), format, static_cast<std::int64_t>(position), length);
            return kSoundOk;
        } else if (!SoundSucceeded(stream->Seek(static_cast<std::int64_t>(length) + (length & 1), 1, nullptr))) {
            return kSoundFail;
        }
    }
    return kSoundFail;
}
