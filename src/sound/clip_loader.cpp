/*
 * Turns sound files into clips. A memory block is told apart by its first four bytes and goes to
 * the MIDI or the WAVE reader; a stream is read as WAVE only, and its samples stay in the stream
 * until the clip plays. Both WAVE readers walk the chunks until "data", which must come after a
 * playable "fmt ". Playing a MIDI clip goes through Render, which gives each new buffer both to
 * the store that finds it again and to the queue that fills it. Both loads empty `out` first, so a
 * failure leaves no old clip there.
 */
#include "sound/clip_loader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/midi_renderer.h"
#include "platform/midi_structure.h"

namespace {

// Bounds the walk, so a file made of countless tiny chunks fails instead of being searched to its
// end.
constexpr int kMostChunks = 64;

// Little-endian whatever the host: 24 08 00 00 gives 0x0824, 2084. The top byte is cast before its
// shift because 0x80 or more would land in the sign bit of an int.
std::uint32_t Little32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Little16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A read can succeed and still bring fewer bytes than asked; that is a failure here, so callers
// look at the buffer only when it is full.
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

SoundResult Refuse(SoundFailure& why, SoundFault fault, const char* detail) {
    why.fault = fault;
    why.detail = detail;
    return kSoundFail;
}

// The PCM layout of a WAVE format block; false unless it is plain PCM the mixer can play.
bool ParseWaveFormat(const std::uint8_t* block, std::size_t size, PcmFormat& out, SoundFailure& why) {
    // The fields read below end with the bit depth at offset 14, two bytes long, hence 16. Longer
    // blocks pass and their extra bytes are ignored.
    if (size < 16) {
        Refuse(why, SoundFault::CutShort, "WAVE format block cut short");
        return false;
    }
    out.channels = Little16(block + 2);
    out.rate = Little32(block + 4);
    out.bits = Little16(block + 14);
    // Only format tag 1 passes, so a file with the extensible tag is refused even if its samples
    // are PCM. By now `out` is filled in either case; use it only after true.
    if (Little16(block) == 1 && out.IsPlayable()) return true;
    Refuse(why, SoundFault::Unplayable, "only 8- or 16-bit PCM WAVE sounds play");
    return false;
}

}  // namespace

SoundResult ClipLoader::LoadFromMemory(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out,
                                       SoundFailure* why) {
    out.reset();
    SoundFailure ignored;
    SoundFailure& failure = why ? *why : ignored;
    if (!data || size == 0) return Refuse(failure, SoundFault::Empty, "");
    if (size < 4) return Refuse(failure, SoundFault::CutShort, "");
    if (std::memcmp(data, "MThd", 4) == 0) return LoadMidi(data, size, out, failure);
    if (std::memcmp(data, "RIFF", 4) == 0) return LoadWave(data, size, out, failure);
    return Refuse(failure, SoundFault::NotASound, "");
}

SoundResult ClipLoader::LoadMidi(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out,
                                 SoundFailure& why) {
    if (!midi_) return Refuse(why, SoundFault::NoSynthesiser, "");
    std::string error;
    if (!midi_->Check(data, size, error)) {
        // The check refuses a sound file for its damage and every file when nothing can play them.
        std::string damage;
        // Checking the structure by itself tells the two causes apart: if it is sound, the refusal
        // came from the renderer, and the renderer's own words are reported.
        const bool damaged = !platform::CheckMidiStructure(data, size, damage);
        return Refuse(why, damaged ? SoundFault::Damaged : SoundFault::NoSynthesiser,
                      (damaged ? damage : error).c_str());
    }
    // The clip gets its own copy of the bytes, so the caller may free the block after the load.
    out = std::make_shared<SoundClip>(std::make_shared<const std::vector<std::uint8_t>>(data, data + size));
    return kSoundOk;
}

std::shared_ptr<const PcmBuffer> ClipLoader::Rendered(const std::vector<std::uint8_t>& file) const {
    return renderings_.Find(file);
}

std::shared_ptr<const PcmBuffer> ClipLoader::Render(const std::shared_ptr<const std::vector<std::uint8_t>>& file) {
    if (!file) return nullptr;
    if (auto alive = renderings_.Play(*file)) {
        // The tune may still be waiting behind a newer one; this gives it the latest ask and so
        // the next turn.
        renders_.Prefer(alive.get());
        return alive;
    }
    auto pcm = std::make_shared<PcmBuffer>();
    // Both get the buffer while it is empty, so the caller can start playing at once and frames
    // arrive from the queue's thread. The queue holds it only weakly: a render nobody else owns is
    // given up.
    renderings_.Add(file, pcm);
    renders_.Add(file, pcm);
    return pcm;
}

SoundResult ClipLoader::LoadWave(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out,
                                 SoundFailure& why) {
    if (size < 12) return Refuse(why, SoundFault::CutShort, "");
    if (std::memcmp(data + 8, "WAVE", 4) != 0) return Refuse(why, SoundFault::NotASound, "a RIFF file but no WAVE");
    PcmFormat format;
    bool haveFormat = false;
    std::size_t at = 12;
    // `at` never exceeds `size` when this is tested, or the unsigned subtraction would wrap; the
    // two breaks at the end of the loop keep it so.
    for (int chunk = 0; chunk < kMostChunks && size - at >= 8; ++chunk) {
        const std::uint8_t* header = data + at;
        const std::size_t length = Little32(header + 4);
        at += 8;
        const std::size_t present = std::min(length, size - at);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!ParseWaveFormat(data + at, present, format, why)) return kSoundFail;
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) return Refuse(why, SoundFault::Damaged, "WAVE samples before their format");
            // A file cut short plays what it has.
            const auto frames = Convert(format, data + at, present);
            // The converted samples are interleaved stereo, so half their number is the count of
            // frames.
            out = std::make_shared<SoundClip>(PcmBuffer::Whole(frames, frames.size() / 2));
            return present < length ? kSoundCutShort : kSoundOk;
        }
        if (length > size - at) break;
        // A chunk of odd length is followed by a pad byte that its length leaves out: 5 bytes move
        // on by 6. If the file lacks that last byte, `at` ends one past `size`.
        at += length + (length & 1);
        if (at > size) break;
    }
    if (size - std::min(at, size) < 8)
        return Refuse(why, SoundFault::CutShort, "the file ends before its WAVE samples");
    return Refuse(why, SoundFault::Damaged, "no WAVE samples among its first chunks");
}

SoundResult ClipLoader::LoadFromStream(ByteStream* stream, std::shared_ptr<SoundClip>& out, SoundFailure* why) {
    out.reset();
    SoundFailure ignored;
    SoundFailure& failure = why ? *why : ignored;
    // Every short read of the header is the file ending early.
    const auto cut = [&failure] {
        return Refuse(failure, SoundFault::CutShort, "the file ends inside its WAVE header");
    };
    if (!stream) return Refuse(failure, SoundFault::Unreadable, "");
    std::uint8_t piece[8];
    if (!ReadPiece(stream, piece, 4)) return cut();
    if (std::memcmp(piece, "RIFF", 4) != 0) return Refuse(failure, SoundFault::NotASound, "");
    if (!ReadPiece(stream, piece, 4) || !ReadPiece(stream, piece, 4)) return cut();
    if (std::memcmp(piece, "WAVE", 4) != 0) return Refuse(failure, SoundFault::NotASound, "a RIFF file but no WAVE");
    if (!SoundSucceeded(stream->Seek(0, 0, nullptr))) return Refuse(failure, SoundFault::Unreadable, "");
    if (!ReadPiece(stream, piece, 8) || std::memcmp(piece, "RIFF", 4) != 0) return cut();
    if (!ReadPiece(stream, piece, 4) || std::memcmp(piece, "WAVE", 4) != 0) return cut();

    PcmFormat format;
    bool haveFormat = false;
    for (int chunk = 0; chunk < kMostChunks; ++chunk) {
        if (!ReadPiece(stream, piece, 8)) return cut();
        const std::uint32_t length = Little32(piece + 4);
        if (std::memcmp(piece, "fmt ", 4) == 0) {
            // The upper bound is the size of `block` below; the two must change together.
            if (length < 16 || length > 256)
                return Refuse(failure, SoundFault::Damaged, "WAVE format block of a wrong size");
            std::uint8_t block[256];
            if (!ReadPiece(stream, block, length)) return cut();
            if (!ParseWaveFormat(block, length, format, failure)) return kSoundFail;
            haveFormat = true;
            if ((length & 1) && !SoundSucceeded(stream->Seek(1, 1, nullptr))) return cut();
        } else if (std::memcmp(piece, "data", 4) == 0) {
            std::uint64_t position = 0;
            if (!haveFormat) return Refuse(failure, SoundFault::Damaged, "WAVE samples before their format");
            // Moving by 0 from the current position only asks where the samples begin. ClipPlayer
            // seeks each clone to this offset.
            if (!SoundSucceeded(stream->Seek(0, 1, &position))) return cut();
            // StreamRef takes over a reference, and the caller keeps its own, so the clip needs
            // one more.
            stream->AddRef();
            out = std::make_shared<SoundClip>(StreamRef(stream), format, static_cast<std::int64_t>(position), length);
            return kSoundOk;
        } else if (!SoundSucceeded(stream->Seek(static_cast<std::int64_t>(length) + (length & 1), 1, nullptr))) {
            // Other chunks are skipped by a seek, reckoned in 64 bits because a length of
            // 0xFFFFFFFF plus its pad byte would wrap to 0 in 32.
            return cut();
        }
    }
    return Refuse(failure, SoundFault::Damaged, "no WAVE samples among its first chunks");
}
