#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

// Floating-point sound: interleaved frames, nominal range -1..1.
struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / rate; }
};

// The loudest sample and the loudness over the whole sound (RMS of every sample), full scale = 1.
float Peak(const Pcm& pcm);
double Rms(const Pcm& pcm);
double Decibels(double level);

// Scales the sound so its RMS is `decibels` below full scale, or less if its loudest sample would
// then pass `peakCeiling` (a silent sound stays silent).
void SetLevel(Pcm& pcm, double decibels, float peakCeiling);

// Brings the few samples above `ceiling` down to it with a smooth gain: the gain falls over a few
// milliseconds before such a peak and comes back over a tenth of a second after it, so a rare
// loud moment no longer decides how loud the whole sound can be.
void LimitPeaks(Pcm& pcm, float ceiling);

// Rounds to signed 16-bit, saturating.
std::vector<std::int16_t> ToInt16(const Pcm& pcm);

}  // namespace assetgen
