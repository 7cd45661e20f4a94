#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

// What a test can learn about one sound file: its format, whether its content is sound, and
// its samples (WAVE, Ogg) or its timing facts (MIDI).
struct SoundProbe {
    enum class Kind { Unknown, Midi, Wave, Ogg };
    Kind kind = Kind::Unknown;
    std::string error;  // empty when the whole content parsed

    // WAVE and Ogg
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<float> samples;  // interleaved, -1..1
    long long declaredSize = 0;  // what the game compares with its streaming threshold

    // MIDI
    int format = -1;
    int division = 0;
    int tracks = 0;
    int beatsPerBar = 4;
    int microsecondsPerQuarter = 500000;
    long long endTick = 0;        // the latest end-of-track
    long long firstNoteTick = -1;
    long long lastNoteOffTick = 0;
    std::vector<int> channelsUsed;

    double Seconds() const;
};

std::vector<std::uint8_t> ReadInvertedFile(const std::string& path, bool& ok);
SoundProbe ProbeSound(const std::vector<std::uint8_t>& bytes);

// Plays a MIDI file through the game's own FluidSynth renderer into `probe`'s samples (44,100 Hz
// stereo) the way the game hears it: a looping tune twice, the ringing tail of the first pass
// sounding over the start of the second, then the last tail; a piece played once with its tail.
// False with a reason in `error` when it cannot be rendered.
bool RenderMidi(const std::vector<std::uint8_t>& bytes, bool loops, SoundProbe& probe, std::string& error);

// Loudness of frames [first, first + count) over all channels, full scale = 1.
double Rms(const SoundProbe& probe, std::size_t firstFrame, std::size_t frameCount);
// The loudest sample, full scale = 1.
double Peak(const SoundProbe& probe);
// 20 log10 of a level; silence gives a very low figure rather than minus infinity.
double Decibels(double level);

}  // namespace soundtest
