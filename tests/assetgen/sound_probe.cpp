/*
 * Turns the bytes of a sound file into a SoundProbe: format fields, timing and float samples that
 * can be measured. ReadInvertedFile restores the stored bytes, then ProbeSound picks a WAVE, Ogg
 * Vorbis or MIDI parser by the first four bytes. A parser reports a problem in the probe's error
 * text and keeps the fields it had already filled, so check the error before using the rest. MIDI
 * data has no samples of its own: RenderMidi must play it through the synthesizer before Peak or
 * Rms can measure it.
 */
#include "sound_probe.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "platform/fluid_midi_renderer.h"

namespace soundtest {
namespace {

// Starts at the last byte so that the first ends up lowest: 44 AC 00 00 gives 44100. Neither this
// nor Be checks bounds, so callers test the size first; n may be at most 4.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// The first byte ends up highest: 01 E0 gives 480.
std::uint32_t Be(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
    return v;
}

// The length test comes first, so empty or short input is simply no match.
bool Tag(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

// Walks the chunks until the sample data. The form return void(...) sets the error and leaves in
// one statement.
void ParseWave(const std::vector<std::uint8_t>& b, SoundProbe& p) {
    if (b.size() < 12 || !Tag(b, 8, "WAVE")) return void(p.error = "no WAVE form");
    // The size field leaves out the eight bytes of the tag and of itself: a file of 1044 bytes
    // must declare 1036.
    if (Le(b, 4, 4) != b.size() - 8) return void(p.error = "RIFF size disagrees with the file size");
    p.declaredSize = static_cast<long long>(b.size());
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // Tested before the body is touched, since the field reads below do not check bounds.
        if (body + size > b.size()) return void(p.error = "chunk runs past the end of the file");
        if (Tag(b, at, "fmt ")) {
            // The last field read here sits at offset 14 and is two bytes long, so 16 bytes are
            // needed.
            if (size < 16) return void(p.error = "format chunk too short");
            if (Le(b, body, 2) != 1) return void(p.error = "not PCM");
            p.channels = static_cast<int>(Le(b, body + 2, 2));
            p.rate = static_cast<int>(Le(b, body + 4, 4));
            p.bits = static_cast<int>(Le(b, body + 14, 2));
            if (p.channels < 1 || p.channels > 2 || (p.bits != 8 && p.bits != 16))
                return void(p.error = "channels or bits out of range");
            // Both fields follow from the others: 16-bit stereo at 44100 Hz needs an alignment of
            // 4 and a rate of 176400 bytes a second.
            if (Le(b, body + 12, 2) != static_cast<std::uint32_t>(p.channels * p.bits / 8) ||
                Le(b, body + 8, 4) != static_cast<std::uint32_t>(p.rate * p.channels * p.bits / 8))
                return void(p.error = "block alignment or byte rate inconsistent");
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            // The sample width comes from the format chunk, so data cannot be read before it.
            if (!haveFormat) return void(p.error = "data before format");
            const int width = p.bits / 8;
            for (std::size_t i = body; i + width <= body + size; i += width) {
                // 16-bit samples are signed, and the cast brings the sign back: FF FF becomes -1.
                // 8-bit samples are unsigned around 128, so 0 becomes -1.0 and 128 becomes 0.
                if (width == 2) p.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)) / 32768.0f);
                else p.samples.push_back((b[i] - 128) / 128.0f);
            }
            return;
        }
        // Chunks start at even offsets, so an odd body is followed by a pad byte that its size
        // leaves out: a 5-byte body in a chunk at 12 puts the next one at 26.
        at = body + size + (size & 1);
    }
    p.error = "no data chunk";
}

struct Memory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at;
};

// Follows fread: the result counts whole items, and 0 means the end. SeekMemory keeps the position
// within the data, so the subtraction cannot wrap.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<Memory*>(source);
    const std::size_t want = size * count;
    const std::size_t take = std::min(want, m->bytes->size() - m->at);
    std::memcpy(out, m->bytes->data() + m->at, take);
    m->at += take;
    return size ? take / size : 0;
}

// The target is computed as a signed number so that a step before the start shows as negative. The
// end itself is a valid position; a refused seek leaves the position unchanged.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<Memory*>(source);
    const long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<long long>(m->at)
                                                                      : static_cast<long long>(m->bytes->size());
    const long long to = base + offset;
    if (to < 0 || to > static_cast<long long>(m->bytes->size())) return -1;
    m->at = static_cast<std::size_t>(to);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

void ParseOgg(const std::vector<std::uint8_t>& b, SoundProbe& p) {
    Memory memory{&b, 0};
    OggVorbis_File file;
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) != 0) return void(p.error = "vorbisfile refused it");
    const vorbis_info* info = ov_info(&file, -1);
    p.channels = info->channels;
    p.rate = static_cast<int>(info->rate);
    p.bits = 16;
    const long long frames = ov_pcm_total(&file, -1);
    // Counts the decoded 16-bit samples plus a fixed 46, not the compressed file: 1000 stereo
    // frames give 4046. The other two parsers store the real file size here.
    p.declaredSize = frames * p.channels * 2 + 46;
    std::vector<char> buffer(8192);
    int section = 0;
    for (;;) {
        // Asks for little-endian, two-byte, signed samples. A call may fill only part of the
        // buffer, so the loop runs until it returns 0; a negative result is an error.
        const long got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section);
        if (got < 0) {
            p.error = "decoding failed";
            // Leaves the loop instead of the function so that ov_clear still releases the decoder.
            break;
        }
        if (got == 0) break;
        for (long i = 0; i + 1 < got; i += 2) {
            std::int16_t s;
            std::memcpy(&s, buffer.data() + i, 2);
            p.samples.push_back(s / 32768.0f);
        }
    }
    // An earlier decoding error is kept, since it explains the missing samples better.
    if (p.error.empty() && static_cast<long long>(p.samples.size()) != frames * p.channels)
        p.error = "decoded length differs from the stream's declared length";
    ov_clear(&file);
}

// Seven bits a byte, highest first, with the top bit set while more follow: 81 48 gives 1 x 128 +
// 72 = 200. Fails at the end of the track or when a fourth byte still asks for more; the position
// has moved by then.
bool ReadVarLength(const std::vector<std::uint8_t>& b, std::size_t& at, std::size_t end, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end) return false;
        const std::uint8_t c = b[at++];
        value = (value << 7) | (c & 0x7F);
        if (!(c & 0x80)) return true;
    }
    return false;
}

// Returns an empty string on success, which requires an end-of-track event exactly at the end of
// the chunk. Times are collected in the probe that all tracks share.
std::string ParseTrack(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t end, SoundProbe& p) {
    long long tick = 0;
    std::uint8_t status = 0;
    // Counts the open notes per channel and key, so the same key may be struck again before it is
    // released.
    std::map<std::pair<int, int>, int> sounding;
    while (at < end) {
        std::uint32_t delta;
        if (!ReadVarLength(b, at, end, delta)) return "bad delta time";
        tick += delta;
        if (at >= end) return "event missing";
        // A byte without its top bit is already data: the previous status stays in force and the
        // byte is not consumed.
        if (b[at] & 0x80) status = b[at++];
        else if (status == 0) return "running status without a status";
        if (status == 0xFF) {
            if (at >= end) return "meta type missing";
            const std::uint8_t type = b[at++];
            std::uint32_t length;
            if (!ReadVarLength(b, at, end, length) || at + length > end) return "bad meta length";
            // The probe holds one tempo, so the last one read wins. The bytes 07 A1 20 give 500000
            // microseconds, which is 120 quarters a minute.
            if (type == 0x51 && length == 3) p.microsecondsPerQuarter = static_cast<int>(Be(b, at, 3));
            if (type == 0x58 && length == 4) p.beatsPerBar = b[at];
            at += length;
            if (type == 0x2F) {
                if (at != end) return "end-of-track before the end of the chunk";
                if (!sounding.empty()) return "notes still sounding at end-of-track";
                p.endTick = std::max(p.endTick, tick);
                return {};
            }
            // Meta and system-exclusive events cancel the running status, so the next event must
            // bring its own.
            status = 0;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            std::uint32_t length;
            if (!ReadVarLength(b, at, end, length) || at + length > end) return "bad system-exclusive length";
            at += length;
            status = 0;
            continue;
        }
        const int kind = status & 0xF0;
        const int channel = status & 0x0F;
        // Program changes and channel pressure carry one data byte, the other channel messages
        // two.
        const int size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        if (at + size > end) return "channel event cut short";
        if (std::find(p.channelsUsed.begin(), p.channelsUsed.end(), channel) == p.channelsUsed.end() &&
            kind == 0x90)
            p.channelsUsed.push_back(channel);
        const std::pair<int, int> key{channel, b[at]};
        // A note-on with velocity 0 counts as a note-off and falls through to the next branch.
        if (kind == 0x90 && b[at + 1] > 0) {
            ++sounding[key];
            if (p.firstNoteTick < 0 || tick < p.firstNoteTick) p.firstNoteTick = tick;
        } else if (kind == 0x80 || kind == 0x90) {
            // An unknown key starts at 0 in the map, so a release without a note gives -1. Entries
            // are erased at 0, which lets the end-of-track check use empty().
            if (--sounding[key] < 0) return "note-off without a note";
            if (sounding[key] == 0) sounding.erase(key);
            p.lastNoteOffTick = std::max(p.lastNoteOffTick, tick);
        }
        at += size;
    }
    return "track without end-of-track";
}

void ParseMidi(const std::vector<std::uint8_t>& b, SoundProbe& p) {
    if (b.size() < 14 || Be(b, 4, 4) != 6) return void(p.error = "header chunk size is not 6");
    p.format = static_cast<int>(Be(b, 8, 2));
    const int declaredTracks = static_cast<int>(Be(b, 10, 2));
    p.division = static_cast<int>(Be(b, 12, 2));
    // Only formats 0 and 1 are accepted, and format 0 must declare exactly one track.
    if (p.format > 1 || (p.format == 0 && declaredTracks != 1)) return void(p.error = "unexpected format");
    // A set top bit would mean time-code units, which the length calculation in Seconds cannot
    // use.
    if (p.division <= 0 || p.division >= 0x8000) return void(p.error = "division is not ticks per quarter");
    std::size_t at = 14;
    while (at + 8 <= b.size()) {
        if (!Tag(b, at, "MTrk")) return void(p.error = "chunk is not a track");
        // The length excludes the eight-byte chunk header: 20 bytes declared at offset 14 end at
        // 42.
        const std::size_t end = at + 8 + Be(b, at + 4, 4);
        if (end > b.size()) return void(p.error = "track runs past the end of the file");
        const std::string problem = ParseTrack(b, at + 8, end, p);
        if (!problem.empty()) return void(p.error = problem);
        ++p.tracks;
        at = end;
    }
    // Fewer than eight bytes left over end the loop without forming a chunk and are reported here.
    if (at != b.size()) p.error = "trailing bytes";
    else if (p.tracks != declaredTracks) p.error = "track count differs from the header";
    p.declaredSize = static_cast<long long>(b.size());
}

// Keeps every frame the renderer makes and where its sequence ended.
class CollectingSink : public platform::MidiSink {
public:
    bool Append(const std::int16_t* samples, std::size_t frames) override {
        // A frame is one left and one right sample, hence twice as many values as frames.
        samples_.insert(samples_.end(), samples, samples + frames * 2);
        return true;
    }
    void SequenceEnded() override { sequenceFrames_ = samples_.size() / 2; }

    std::vector<std::int16_t> samples_;
    std::size_t sequenceFrames_ = 0;
};

}  // namespace

double SoundProbe::Seconds() const {
    // 960 ticks at 480 per quarter and 500000 microseconds per quarter last one second. This stays
    // tick-based after RenderMidi, so the rendered tail is not counted.
    if (kind == Kind::Midi) return static_cast<double>(endTick) * microsecondsPerQuarter / (1e6 * division);
    return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0.0;
}

std::vector<std::uint8_t> ReadInvertedFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    // Tells only whether the file could be opened; an empty file is ok and gives no bytes.
    ok = static_cast<bool>(in);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(255 - b);
    return bytes;
}

// The kind is set before parsing, so it is known even when the probe carries an error.
SoundProbe ProbeSound(const std::vector<std::uint8_t>& bytes) {
    SoundProbe p;
    if (Tag(bytes, 0, "MThd")) {
        p.kind = SoundProbe::Kind::Midi;
        ParseMidi(bytes, p);
    } else if (Tag(bytes, 0, "RIFF")) {
        p.kind = SoundProbe::Kind::Wave;
        ParseWave(bytes, p);
    } else if (Tag(bytes, 0, "OggS")) {
        p.kind = SoundProbe::Kind::Ogg;
        ParseOgg(bytes, p);
    } else {
        p.error = "unknown signature";
    }
    return p;
}

bool RenderMidi(const std::vector<std::uint8_t>& bytes, bool loops, SoundProbe& probe, std::string& error) {
    // Shared by later calls, so the renderer is constructed only once.
    static platform::FluidMidiRenderer renderer;
    CollectingSink sink;
    if (!renderer.Render(bytes.data(), bytes.size(), sink, error)) return false;
    const std::vector<std::int16_t>& made = sink.samples_;
    const std::size_t loop = sink.sequenceFrames_ * 2;
    if (loop == 0) {
        error = "the sequence never ended";
        return false;
    }
    // Wider than the rendered samples because overlapping passes are added: 30000 + 30000 would
    // not fit in 16 bits.
    std::vector<std::int32_t> played(made.begin(), made.end());
    if (loops) {
        // The first pass, then the second with the first's tail over its start.
        played.assign(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(loop));
        played.insert(played.end(), made.begin(), made.end());
        // With a loop of 100 samples and 130 rendered, the result has 230, and samples 100 to 129
        // of the first pass are added over the start of the second.
        for (std::size_t i = loop; i < made.size(); ++i) played[i] += made[i];
    }
    probe.rate = 44100;
    probe.channels = 2;
    probe.bits = 16;
    probe.samples.clear();
    // Not clamped, so an overlap that is too loud shows up as a peak above 1.0.
    for (std::int32_t s : played) probe.samples.push_back(static_cast<float>(s) / 32768.0f);
    return true;
}

double Peak(const SoundProbe& probe) {
    double peak = 0;
    for (float s : probe.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

// The floor keeps silence from becoming minus infinity: a level of 0 gives -180 dB, and 0.5 about
// -6 dB.
double Decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

// The window is given in frames and cut at the end of the samples: 5 stereo frames from frame 10
// cover samples 20 to 29. The mean uses only the samples present, and an empty window gives 0.
double Rms(const SoundProbe& probe, std::size_t firstFrame, std::size_t frameCount) {
    const std::size_t c = static_cast<std::size_t>(probe.channels);
    const std::size_t begin = std::min(probe.samples.size(), firstFrame * c);
    const std::size_t end = std::min(probe.samples.size(), (firstFrame + frameCount) * c);
    if (end <= begin) return 0.0;
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(probe.samples[i]) * probe.samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

}  // namespace soundtest
