/*
 * Feeds an Ogg Vorbis file to vorbisfile through four callbacks and gets 16-bit PCM back, along
 * with the sizes a WAVE header needs. Open looks at the file's tail, hands the file to the library
 * and derives channels, rate and byte count; Read, Rewind and Clear then work on that one library
 * state and touch it only while open_ is set. DecodeOggImage drains a decoder opened beforehand
 * and writes the header last, because only then is the real length known.
 */
#include "sound/ogg_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "sound/sound_file.h"

namespace {

// What the vorbisfile callbacks read through.
struct OggSource {
    SoundFile* file = nullptr;
    OggDecoder::ReadTransform transform = nullptr;
};

// Follows fread's convention, as vorbisfile expects: the result counts items, not bytes. A failed
// read gives 0, as the end of the file does. The transform runs on just the bytes that were read,
// before the library sees them.
size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    const OggSource& from = *static_cast<OggSource*>(source);
    const long got = from.file->Read(buffer, size * count);
    if (got < 0) return 0;
    if (from.transform) from.transform(static_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(got));
    return static_cast<size_t>(got) / size;
}

// vorbisfile takes -1 from here to mean a source that cannot seek, and for such a source
// ov_pcm_total has no length to give.
int SeekCallback(void* source, ogg_int64_t offset, int whence) {
    if (whence >= 0 && whence <= 2) static_cast<OggSource*>(source)->file->Seek(offset, whence);
    return 0;
}

// ov_clear calls this, but the file belongs to whoever passed it to Open, so it stays open.
int CloseCallback(void*) {
    return 0;
}

long TellCallback(void* source) {
    return static_cast<long>(static_cast<OggSource*>(source)->file->Seek(0, 1));
}

// Whether the last whole page in the file marks the end of its stream. A file cut short ends
// inside a page or after one that is not the last; the file's position is kept.
bool EndsWithLastPage(SoundFile& file, OggDecoder::ReadTransform transform) {
    constexpr std::size_t kHeader = 27;
    // 27 fixed bytes, up to 255 segment lengths and 255 segments of up to 255 bytes: 65,307 in
    // all, so a last page that ends with the file lies wholly within the tail read below.
    constexpr std::int64_t kLongestPage = kHeader + 255 + 255 * 255;
    const std::int64_t position = file.Seek(0, 1);
    const std::int64_t size = file.Size();
    if (position < 0 || size < 0) return false;
    const std::int64_t from = std::max<std::int64_t>(0, size - kLongestPage);
    std::vector<std::uint8_t> tail(static_cast<std::size_t>(size - from));
    bool ends = false;
    if (file.Seek(from, 0) == from && file.Read(tail.data(), tail.size()) == static_cast<long>(tail.size())) {
        if (transform) transform(tail.data(), tail.size());
        // Searches backwards from the last place a header fits: in a tail of 100 bytes the first
        // offset tried is 73. Decrementing inside the condition lets offset 0 be tried with an
        // unsigned index, and a tail shorter than a header is not searched.
        for (std::size_t at = tail.size() < kHeader ? 0 : tail.size() - kHeader + 1; at-- > 0;) {
            const std::uint8_t* page = tail.data() + at;
            if (std::memcmp(page, "OggS", 4) != 0) continue;
            const std::size_t segments = page[kHeader - 1];
            std::size_t length = kHeader + segments;
            // The segment table must lie inside the tail before the loop below reads it. The same
            // test after the loop covers the page's data; a page that fails either is passed over
            // for an earlier one.
            if (at + length > tail.size()) continue;
            for (std::size_t i = 0; i < segments; ++i) length += page[kHeader + i];
            if (at + length > tail.size()) continue;
            // Bit 0x04 of an Ogg page's flags marks the last page of its stream.
            ends = (page[5] & 0x04) != 0;
            break;
        }
    }
    file.Seek(position, 0);
    return ends;
}

}  // namespace

// The source lives beside the library state because vorbisfile keeps its address and passes it to
// the callbacks for as long as the stream is open.
struct OggDecoder::Vorbis {
    OggVorbis_File file{};
    OggSource source;
};

OggDecoder::OggDecoder() : vorbis_(std::make_unique<Vorbis>()) {}

OggDecoder::~OggDecoder() {
    Clear();
}

bool OggDecoder::Open(SoundFile* file, ReadTransform transform) {
    Clear();
    cutShort_ = !EndsWithLastPage(*file, transform);
    decodedBytes_ = 0;
    vorbis_->source = OggSource{file, transform};
    OggVorbis_File& vf = vorbis_->file;
    const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
    if (ov_open_callbacks(&vorbis_->source, &vf, nullptr, 0, callbacks) < 0) return false;
    // Set only after the library has accepted the file, so Clear never calls ov_clear on a state
    // that failed to open.
    open_ = true;
    const vorbis_info* info = ov_info(&vf, -1);
    // The whole length in samples rather than seconds, so the size is exact whatever the rounding.
    const ogg_int64_t samples = ov_pcm_total(&vf, -1);
    if (!info || info->channels <= 0 || info->rate <= 0 || samples < 0) {
        Clear();
        return false;
    }
    // Two bytes for each sample of each channel: 44,100 stereo samples make 176,400. The 64-bit
    // product is tested against the limit, header included, before it is narrowed to the 32 bits
    // of a WAVE size.
    const std::uint64_t bytes = static_cast<std::uint64_t>(samples) * static_cast<std::uint64_t>(info->channels) * 2;
    if (info->channels > 0xFFFF || bytes > std::numeric_limits<std::uint32_t>::max() - WaveImage::kHeaderSize) {
        Clear();
        return false;
    }
    image_.channels = static_cast<std::uint16_t>(info->channels);
    image_.rate = static_cast<std::uint32_t>(info->rate);
    image_.dataSize = static_cast<std::uint32_t>(bytes);
    return true;
}

long OggDecoder::Read(char* buffer, int room) {
    if (!open_) return OV_EINVAL;
    int section = 0;
    // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples. One call may return
    // far less than `room`, so callers loop.
    const long n = ov_read(&vorbis_->file, buffer, room, 0, 2, 1, &section);
    if (n > 0) decodedBytes_ += static_cast<std::uint64_t>(n);
    return n;
}

void OggDecoder::Rewind() {
    if (open_) ov_time_seek(&vorbis_->file, 0.0);
    decodedBytes_ = 0;
}

double OggDecoder::SecondsDecoded() const {
    const double bytesPerSecond = static_cast<double>(image_.rate) * image_.channels * 2;
    return bytesPerSecond > 0 ? static_cast<double>(decodedBytes_) / bytesPerSecond : 0.0;
}

// Leaves image_, cutShort_ and decodedBytes_ as they were, so they can still be asked for
// afterwards.
void OggDecoder::Clear() {
    if (open_) ov_clear(&vorbis_->file);
    open_ = false;
}

OggImageEnd DecodeOggImage(OggDecoder& decoder, std::vector<std::uint8_t>& buffer) {
    WaveImage image = decoder.Image();
    std::uint32_t decoded = 0;
    bool damaged = false;
    for (;;) {
        const std::uint32_t room = image.dataSize - decoded;
        // At most 1 MiB a call, which also keeps the value within an int. Once the buffer is full
        // the ask is 0 and the loop ends without another Read.
        const int ask = static_cast<int>(std::min<std::uint32_t>(room, 1u << 20));
        const long n = ask > 0 ? decoder.Read(reinterpret_cast<char*>(buffer.data()) + WaveImage::kHeaderSize + decoded, ask)
                               : 0;
        damaged = n < 0;
        if (n <= 0) break;
        decoded += static_cast<std::uint32_t>(n);
    }
    const bool cutShort = decoder.IsCutShort() || decoded < image.dataSize;
    decoder.Clear();
    if (damaged && decoded == 0) {
        buffer.clear();
        return OggImageEnd::Failed;
    }
    image.dataSize = decoded;
    buffer.resize(image.DeclaredSize());
    const auto header = image.Header();
    std::copy(header.begin(), header.end(), buffer.begin());
    // Damage is told first, since an error part way usually leaves the sound short as well.
    if (damaged) return OggImageEnd::Damaged;
    return cutShort ? OggImageEnd::CutShort : OggImageEnd::Whole;
}
