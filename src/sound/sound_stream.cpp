/*
 * Serves one named sound as a byte stream with COM-style reference counting. For a WAVE, Read
 * passes the file's bytes through the owner's transform; for Ogg Vorbis it hands out a WAVE header
 * piece by piece, one a call, and then decoded PCM, with headerStep_ telling how far that has
 * come. mutex_ guards the stream's own state, while the decoder, shared by all streams of the
 * sound, has a lock of its own that is taken inside mutex_ for PCM.
 */
#include "sound/sound_stream.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "sound/ogg_decoder.h"
#include "sound/sound_entry.h"
#include "sound/wave_image.h"

namespace {

// Steps 0 to 7 each give a header piece, step 8 gives no bytes, and from 9 on Read delivers PCM.
constexpr std::uint32_t kPcmStep = 9;

}  // namespace

SoundStream::SoundStream(StreamOwner* owner, std::string name, std::uint32_t headerStep)
    : owner_(owner), name_(std::move(name)), headerStep_(headerStep) {}

SoundStream::~SoundStream() {
    Close();
}

SoundResult SoundStream::Open(const std::string& path, std::shared_ptr<ClipLoader> loader) {
    std::lock_guard lock(mutex_);
    // The earlier file goes first, so if the new one does not open, the stream is left closed,
    // with no loader or path.
    CloseLocked();
    if (!file_.Open(path)) return kSoundFail;
    loader_ = std::move(loader);
    path_ = path;
    return kSoundOk;
}

void SoundStream::Close() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

// The caller holds mutex_. headerStep_ is left alone, and Clone relies on that: its copy receives
// the step in the constructor and is opened afterwards.
void SoundStream::CloseLocked() {
    loader_.reset();
    file_.Close();
    path_.clear();
}

// Each interface may sit at its own address within the object, hence the casts before the pointer
// is stored. The added reference belongs to the caller, who gives it back with Release.
SoundResult SoundStream::QueryInterface(StreamInterface which, void** out) {
    if (!out) return kSoundFail;
    switch (which) {
    case StreamInterface::Unknown:
    case StreamInterface::SequentialStream:
    case StreamInterface::Stream:
        *out = static_cast<ByteStream*>(this);
        break;
    case StreamInterface::LoaderSource:
        *out = static_cast<LoaderSource*>(this);
        break;
    default:
        *out = nullptr;
        return kSoundNoInterface;
    }
    AddRef();
    return kSoundOk;
}

std::uint32_t SoundStream::AddRef() {
    return static_cast<std::uint32_t>(references_.fetch_add(1) + 1);
}

std::uint32_t SoundStream::Release() {
    // fetch_sub returns the count before the decrement, so just one caller sees it reach 0. The
    // result is kept in a local because the object may be gone by the return.
    const std::int32_t left = references_.fetch_sub(1) - 1;
    if (left == 0) delete this;
    return static_cast<std::uint32_t>(left);
}

SoundResult SoundStream::GetLoader(std::shared_ptr<ClipLoader>& out) {
    std::lock_guard lock(mutex_);
    out = loader_;
    return kSoundOk;
}

std::uint32_t SoundStream::ReadOggHeader(std::uint8_t* buffer, std::uint32_t count, const OggDecoder& decoder) {
    const WaveImage& image = decoder.Image();
    std::uint8_t piece[WaveImage::kFormatBlockSize];
    std::uint32_t size = 0;
    auto put = [&](const char* text) {
        std::memcpy(piece + size, text, 4);
        size += 4;
    };
    auto put32 = [&](std::uint32_t value) {
        PutLittle32(piece + size, value);
        size += 4;
    };
    const std::uint32_t step = headerStep_;
    // The RIFF opening comes twice, first as three pieces of 4 bytes, then as pieces of 8 and 4.
    // The format chunk's head, the format block and the data chunk's head follow.
    switch (step) {
    case 0: put("RIFF"); break;
    case 1: put32(image.RiffSize()); break;
    case 2: put("WAVE"); break;
    case 3: put("RIFF"); put32(image.RiffSize()); break;
    case 4: put("WAVE"); break;
    case 5: put("fmt "); put32(WaveImage::kFormatBlockSize); break;
    case 6: {
        const auto block = image.FormatBlock();
        std::memcpy(piece, block.data(), block.size());
        size = WaveImage::kFormatBlockSize;
        break;
    }
    case 7: put("data"); put32(image.dataSize); break;
    default: break;
    }
    headerStep_ = step + 1;
    // What does not fit is dropped, as the step has already moved on: a call for 4 bytes at step 3
    // gets "RIFF" and the size is never sent. Each call must ask for at least its piece.
    const std::uint32_t written = std::min(count, size);
    std::memcpy(buffer, piece, written);
    // The format block is reported as whatever was asked for.
    return step == 6 ? count : written;
}

SoundResult SoundStream::Read(void* buffer, std::uint32_t count, std::uint32_t* readCount) {
    std::uint32_t localCount = 0;
    std::uint32_t& reported = readCount ? *readCount : localCount;
    std::lock_guard lock(mutex_);
    if (!file_.IsOpen()) return kSoundFail;
    // Looked up anew at each read; the shared pointer keeps the entry alive until the read is
    // over.
    const std::shared_ptr<SoundEntry> entry = owner_->Find(name_);
    if (!entry) return kSoundFail;
    auto* bytes = static_cast<std::uint8_t*>(buffer);

    if (entry->kind == SoundKind::Wave) {
        const long got = file_.Read(bytes, count);
        if (got < 0) return kSoundFail;
        owner_->TransformAfterRead(bytes, static_cast<std::size_t>(got));
        reported = static_cast<std::uint32_t>(got);
        return kSoundOk;
    }
    if (entry->kind != SoundKind::OggVorbis) return kSoundOk;
    if (!entry->decoder) return kSoundFail;

    if (headerStep_ < kPcmStep) {
        reported = ReadOggHeader(bytes, count, *entry->decoder);
    } else {
        std::uint32_t delivered = 0;
        // Held for the whole request, so no other stream of the sound can take samples from the
        // middle of it.
        const auto hold = entry->decoder->Hold();
        while (delivered < count) {
            // The cap keeps the request within an int.
            const long n = entry->decoder->Read(reinterpret_cast<char*>(bytes) + delivered,
                                                static_cast<int>(std::min<std::uint32_t>(count - delivered, 1u << 30)));
            if (n < 0) {
                // A damaged stream ends the sound: nothing more comes from this decoder. Another
                // stream of the sound may have found the damage first and cleared it.
                if (entry->decoder->IsOpen())
                    owner_->Damaged({SoundLoss::StopsPlaying, entry->path, entry->decoder->SecondsDecoded()});
                entry->decoder->Clear();
                // What came before the error still counts as a good read. Later reads find the
                // decoder cleared and report 0 bytes.
                reported = delivered;
                return kSoundOk;
            }
            // The end gives a short count, and the next read starts the sound again. When a
            // request ends exactly on the last sample, the end is found by the following read,
            // which reports 0.
            if (n == 0) {
                entry->decoder->Rewind();
                break;
            }
            delivered += static_cast<std::uint32_t>(n);
        }
        reported = delivered;
    }
    // The decoder reads through the entry's file, not this one. file_ only keeps the position as
    // the reader sees it, for Seek and Clone to answer from.
    file_.Seek(reported, 1);
    char line[160];
    // After a header piece headerStep_ has already moved on, so one less is the step just served.
    // During PCM it stays at 9 and the line shows 8.
    std::snprintf(line, sizeof line,
                  reinterpret_cast<const char*>(u8"カウント = %d 読み込み = %d,読み込まれた = %d ,先頭番地 = %" PRIXPTR "\n"),
                  static_cast<int>(headerStep_ - 1), static_cast<int>(count), static_cast<int>(reported),
                  reinterpret_cast<std::uintptr_t>(buffer));
    owner_->TraceRead(line);
    return kSoundOk;
}

SoundResult SoundStream::Seek(std::int64_t distance, int origin, std::uint64_t* newPosition) {
    std::lock_guard lock(mutex_);
    return SeekLocked(distance, origin, newPosition);
}

// The caller holds mutex_. Only file_ moves: for Ogg Vorbis neither the header step nor the
// decoder follows, so the next Read delivers what it would have without the seek.
SoundResult SoundStream::SeekLocked(std::int64_t distance, int origin, std::uint64_t* newPosition) {
    if (!file_.IsOpen()) return kSoundFail;
    const std::int64_t position = file_.Seek(distance, origin);
    if (position < 0) return kSoundFail;
    if (newPosition) *newPosition = static_cast<std::uint64_t>(position);
    return kSoundOk;
}

SoundResult SoundStream::Clone(ByteStream** out) {
    if (!out) return kSoundFail;
    *out = nullptr;
    std::lock_guard lock(mutex_);
    // The copy finds its entry by the same name, so for Ogg Vorbis both streams draw on one
    // decoder.
    auto* copy = new (std::nothrow) SoundStream(owner_, name_, headerStep_);
    if (!copy) return kSoundOutOfMemory;
    if (file_.IsOpen()) {
        std::uint64_t position = 0;
        SoundResult r = copy->Open(path_, loader_);
        // Opening puts the copy at the start of the file, so the position is carried over.
        // SeekLocked is used here because mutex_ is already held; the copy's Seek locks the copy's
        // own.
        if (SoundSucceeded(r)) r = SeekLocked(0, 1, &position);
        if (SoundSucceeded(r)) r = copy->Seek(static_cast<std::int64_t>(position), 0, nullptr);
        if (!SoundSucceeded(r)) {
            copy->Release();
            return r;
        }
    }
    *out = copy;
    return kSoundOk;
}
