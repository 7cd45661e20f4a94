#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless/capture_audio_output.h"
#include "platform/midi_renderer.h"
#include "platform/platform.h"
#include "platform/posix_files.h"

namespace soundtest {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::int16_t>;

// A RIFF WAVE file of the given layout around `data`, `padding` extra bytes in a "junk"
// chunk before the data (to reach an exact file size).
Bytes MakeWave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data,
               std::uint32_t padding = 0);
// 16-bit little-endian bytes of `samples`.
Bytes SampleBytes(const Samples& samples);
// What the output lets out of samples that sound alone: each through the output's limit.
Samples Heard(Samples samples);
// Stereo frames whose left sample is `start + step * i` and right its negation.
Samples Ramp(int frames, int start, int step);
// An Ogg Vorbis stream of the interleaved samples, encoded in the test.
Bytes EncodeOgg(const Samples& samples, int channels, int rate);
// What vorbisfile decodes from an Ogg Vorbis stream in memory, as 16-bit little-endian bytes.
Bytes DecodeOgg(const Bytes& ogg);
// Seconds of a stereo 44,100 Hz tone, a different pitch on each side.
Samples Tone(double seconds);
// A format-0 MIDI file: one piano note of `ticks` at 96 ticks per quarter, plus a text
// event of `textBytes` bytes (to make the file as large as a test needs), and with a tempo
// event of `microsecondsPerQuarter` at the start when it is not 0.
Bytes MakeMidi(std::uint32_t ticks, std::uint32_t textBytes = 0, std::uint32_t microsecondsPerQuarter = 0);
Bytes Inverted(Bytes bytes);

// A MIDI renderer that plays every file as 100 frames, frame i being (i, -i), with the sequence
// ending after 60; it remembers the bytes it was given. With `gated`, a render waits until
// Open() (or two seconds) before it delivers anything.
class FakeMidiRenderer : public platform::MidiRenderer {
public:
    bool Check(const std::uint8_t* data, std::size_t size, std::string& error) override;
    bool Render(const std::uint8_t* data, std::size_t size, platform::MidiSink& sink, std::string& error) override;
    void Open();

    Bytes lastFile;
    std::atomic<int> renders{0};
    bool gated = false;
    bool fails = false;  // every render fails before it delivers anything
    std::atomic<bool> gateTimedOut{false};

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Runs each test in a fresh temporary directory made current, with a capturing output.
class SoundFolder {
public:
    SoundFolder();
    ~SoundFolder();
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    void Write(const std::string& name, const Bytes& bytes) const;
    const std::string& Path() const { return path_; }
    platform::Platform Services(platform::MidiRenderer* midi = nullptr);

    platform::CaptureAudioOutput output;
    platform::PosixFiles files;

private:
    std::string path_;
    std::string previous_;
};

}  // namespace soundtest
