/*
 * Builds the sound files the tests need in memory (WAVE, Ogg Vorbis, MIDI), along with sample
 * patterns, a reference Ogg decoder, a scripted MIDI renderer and a temporary folder to load from.
 * The makers return plain bytes, which a test may damage or invert before SoundFolder writes them
 * to disk. SoundFolder also hands out the platform services a sound bank runs on, and
 * FakeMidiRenderer can stand in as the MIDI one.
 */
#include "sound_fixtures.h"

#include <unistd.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <stdexcept>

#include "platform/audio_output.h"

namespace soundtest {
namespace {

// Low byte first whatever the host's order, as RIFF wants; AddBig32 is the MIDI counterpart.
void Add32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Add16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void AddText(Bytes& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

void AddBig32(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// MIDI's variable-length number: groups of 7 bits, highest first, with the top bit set on all but
// the last. 200 becomes 0x81 0x48, and 0 still gives one byte. Five groups hold any 32-bit value.
void AddNumber(Bytes& out, std::uint32_t v) {
    std::uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = v & 0x7F;
        v >>= 7;
    } while (v);
    while (n-- > 0) out.push_back(static_cast<std::uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

void RemoveTree(const std::string& path) {
    if (DIR* dir = opendir(path.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string child = path + "/" + name;
            struct stat info;
            // lstat does not follow links, so a link to a folder is unlinked and its target left
            // alone.
            if (lstat(child.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                RemoveTree(child);
            } else {
                unlink(child.c_str());
            }
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

// Borrows the bytes, which must outlive it. MemRead and MemSeek keep `at` between 0 and the size,
// so the subtraction in MemRead cannot wrap.
struct MemoryCursor {
    const Bytes* bytes;
    std::size_t at;
};

size_t MemRead(void* p, size_t size, size_t count, void* source) {
    auto* c = static_cast<MemoryCursor*>(source);
    const std::size_t n = std::min(size * count, c->bytes->size() - c->at);
    std::memcpy(p, c->bytes->data() + c->at, n);
    c->at += n;
    // Counts whole items, as fread does; 0 means the end.
    return n / size;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* c = static_cast<MemoryCursor*>(source);
    const std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<std::int64_t>(c->at)
                                                                          : static_cast<std::int64_t>(c->bytes->size());
    c->at = static_cast<std::size_t>(std::clamp<std::int64_t>(base + offset, 0, static_cast<std::int64_t>(c->bytes->size())));
    return 0;
}

long MemTell(void* source) {
    return static_cast<long>(static_cast<MemoryCursor*>(source)->at);
}

}  // namespace

// With no padding the samples start at byte 44 and their length stands at byte 40, offsets the
// damage tests rely on. A padding of 100 puts a junk chunk of 8 + 92 bytes before the data, which
// then starts at 144.
Bytes MakeWave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data, std::uint32_t padding) {
    Bytes out;
    AddText(out, "RIFF");
    // 36 is what follows this field apart from data and padding: 4 for "WAVE", 24 for the fmt
    // chunk, 8 for the data chunk's header.
    Add32(out, 36 + static_cast<std::uint32_t>(data.size()) + padding);
    AddText(out, "WAVEfmt ");
    Add32(out, 16);
    Add16(out, 1);
    Add16(out, channels);
    Add32(out, rate);
    Add32(out, rate * channels * bits / 8);
    Add16(out, static_cast<std::uint16_t>(channels * bits / 8));
    Add16(out, bits);
    if (padding >= 8) {
        AddText(out, "junk");
        Add32(out, padding - 8);
        out.resize(out.size() + padding - 8, 0);
    }
    AddText(out, "data");
    Add32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes SampleBytes(const Samples& samples) {
    Bytes out;
    for (std::int16_t s : samples) Add16(out, static_cast<std::uint16_t>(s));
    return out;
}

Samples Heard(Samples samples) {
    for (std::int16_t& s : samples) s = platform::LimitSum(s);
    return samples;
}

// Values wrap at 16 bits, so a long ramp passes through 0 again: from 1 in steps of 1, frame 65535
// is silent in both channels. A test that looks for the last nonzero sample needs a length that
// does not end there.
Samples Ramp(int frames, int start, int step) {
    Samples out;
    for (int i = 0; i < frames; ++i) {
        out.push_back(static_cast<std::int16_t>(start + step * i));
        out.push_back(static_cast<std::int16_t>(-(start + step * i)));
    }
    return out;
}

// The channels differ in pitch, so swapped or merged channels show up.
Samples Tone(double seconds) {
    const int frames = static_cast<int>(seconds * 44100);
    Samples out;
    for (int i = 0; i < frames; ++i) {
        out.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / 44100)));
        out.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 660 / 44100)));
    }
    return out;
}

Bytes EncodeOgg(const Samples& samples, int channels, int rate) {
    Bytes out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) throw std::runtime_error("vorbis_encode_init_vbr");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 4242);
    ogg_page og;
    ogg_packet op;
    auto writePage = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    // A decoder needs these three packets before any audio. The flush closes their page, so audio
    // starts on a new one.
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og)) writePage();
    // Takes out every block the encoder has ready. Pageout gives only filled pages; the rest waits
    // in the stream for the last flush.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) writePage();
            }
        }
    };
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t at = 0; at < frames; at += 1024) {
        const int n = static_cast<int>(std::min<std::size_t>(1024, frames - at));
        float** buffer = vorbis_analysis_buffer(&vd, n);
        for (int i = 0; i < n; ++i) {
            // Interleaved samples become one float array per channel, scaled to -1..1.
            for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(at + i) * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&vd, n);
        drain();
    }
    // Writing 0 frames marks the end, so the last packet closes the stream. Without it a whole
    // file would look cut short.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) writePage();
    // `vi` goes last, since the encoder state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Gives 16-bit signed little-endian samples up to the first error: ov_read returns a negative
// number at a gap in the data, which ends the loop just as 0 does at the end. A file that cannot
// be opened gives no bytes.
Bytes DecodeOgg(const Bytes& ogg) {
    MemoryCursor cursor{&ogg, 0};
    OggVorbis_File vf;
    if (ov_open_callbacks(&cursor, &vf, nullptr, 0, ov_callbacks{MemRead, MemSeek, nullptr, MemTell}) < 0) return {};
    Bytes out;
    char buffer[4096];
    int section = 0;
    long n;
    while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) out.insert(out.end(), buffer, buffer + n);
    ov_clear(&vf);
    return out;
}

// One track at 96 ticks per quarter, holding one note for `ticks`. 192 ticks at 500,000
// microseconds per quarter last one second. A tempo of 0 writes no tempo event, which leaves
// MIDI's default of 500,000.
Bytes MakeMidi(std::uint32_t ticks, std::uint32_t textBytes, std::uint32_t microsecondsPerQuarter) {
    Bytes track;
    if (microsecondsPerQuarter > 0) {
        track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
        // The tempo has three bytes, high first: 500,000 is 07 A1 20. Larger values than 0xFFFFFF
        // lose their top bits.
        for (int shift = 16; shift >= 0; shift -= 8) track.push_back(static_cast<std::uint8_t>(microsecondsPerQuarter >> shift));
    }
    if (textBytes > 0) {
        track.insert(track.end(), {0x00, 0xFF, 0x01});
        AddNumber(track, textBytes);
        track.resize(track.size() + textBytes, 'a');
    }
    // Program 0, then key 60 down; the delta written next holds it until the note-off, and FF 2F
    // 00 ends the track.
    track.insert(track.end(), {0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100});
    AddNumber(track, ticks);
    track.insert(track.end(), {0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
    Bytes out;
    AddText(out, "MThd");
    AddBig32(out, 6);
    out.insert(out.end(), {0, 0, 0, 1, 0, 96});
    AddText(out, "MTrk");
    AddBig32(out, static_cast<std::uint32_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

Bytes Inverted(Bytes bytes) {
    for (auto& b : bytes) b = static_cast<std::uint8_t>(~b);
    return bytes;
}

bool FakeMidiRenderer::Check(const std::uint8_t* data, std::size_t size, std::string& error) {
    if (size < 4 || std::memcmp(data, "MThd", 4) != 0) {
        error = "not MIDI";
        return false;
    }
    return true;
}

bool FakeMidiRenderer::Render(const std::uint8_t* data, std::size_t size, platform::MidiSink& sink, std::string&) {
    if (gated) {
        std::unique_lock lock(mutex_);
        // Waits for Open, but two seconds at most, so a test that never opens the gate records
        // gateTimedOut and does not hang. The predicate also covers an Open that came first.
        if (!opened_.wait_for(lock, std::chrono::seconds(2), [&] { return open_; })) gateTimedOut = true;
    }
    // Counted and copied before the failure check, so failed renders are seen too.
    ++renders;
    lastFile.assign(data, data + size);
    if (fails) return false;
    Samples samples;
    for (int i = 0; i < 100; ++i) {
        samples.push_back(static_cast<std::int16_t>(i));
        samples.push_back(static_cast<std::int16_t>(-i));
    }
    // Append counts frames: 60 frames are 120 samples, so the tail of 40 frames starts at 120.
    sink.Append(samples.data(), 60);
    sink.SequenceEnded();
    sink.Append(samples.data() + 120, 40);
    return true;
}

void FakeMidiRenderer::Open() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    // Notified after the lock is released, so the woken renderer can take it at once.
    opened_.notify_all();
}

// Moves the whole process into the new folder, so folders alive together must be destroyed in
// reverse order to restore the right one.
SoundFolder::SoundFolder() {
    char pattern[] = "/tmp/tess-sound-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    char here[4096];
    previous_ = getcwd(here, sizeof here) ? here : "/";
    if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir");
}

SoundFolder::~SoundFolder() {
    // Leaves the folder before removing it. A destructor should not throw, so failure is only
    // printed.
    if (chdir(previous_.c_str()) != 0) std::perror("chdir");
    RemoveTree(path_);
}

void SoundFolder::Write(const std::string& name, const Bytes& bytes) const {
    std::FILE* f = std::fopen((path_ + "/" + name).c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + name);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The pointers lead into this object, so it must outlive whatever uses them; Loaded in the damage
// tests declares its folder before its bank for that order.
platform::Platform SoundFolder::Services(platform::MidiRenderer* midi) {
    platform::Platform p;
    p.audio = &output;
    p.midi = midi;
    p.files = &files;
    return p;
}

}  // namespace soundtest
