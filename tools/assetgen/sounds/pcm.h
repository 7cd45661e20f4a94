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

// Scales the sound so its loudest sample reaches peak (a silent sound stays silent).
void NormalizePeak(Pcm& pcm, float peak);

// Rounds to signed 16-bit, saturating.
std::vector<std::int16_t> ToInt16(const Pcm& pcm);

}  // namespace assetgen
