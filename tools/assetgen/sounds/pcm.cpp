/*
 * Measures and rescales the samples of a Pcm, then turns them into 16-bit integers. SetLevel
 * relies on Rms and Peak and changes the whole sound by one gain, while LimitPeaks works out a
 * gain for each frame. Limiting comes after levelling, because a later raise could push the peaks
 * over the ceiling again.
 */
#include "pcm.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kLimiterAttackSeconds = 0.005;
constexpr double kLimiterReleaseSeconds = 0.1;

}  // namespace

float Peak(const Pcm& pcm) {
    float loudest = 0.0f;
    for (float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
    return loudest;
}

double Rms(const Pcm& pcm) {
    if (pcm.samples.empty()) return 0.0;
    double sum = 0.0;
    for (float s : pcm.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(pcm.samples.size()));
}

// The floor keeps zero out of the logarithm, so silence reads as -180 dB.
double Decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-9)); }

void SetLevel(Pcm& pcm, double decibels, float peakCeiling) {
    const double rms = Rms(pcm);
    if (rms <= 0.0) return;
    // Takes the smaller of two gains. For -20 dB with an RMS of 0.2 and a peak of 0.5, the level
    // asks for 0.1 / 0.2 = 0.5 and a ceiling of 1 allows 2, so 0.5 is used.
    const double gain = std::min(std::pow(10.0, decibels / 20.0) / rms, static_cast<double>(peakCeiling / Peak(pcm)));
    for (float& s : pcm.samples) s = static_cast<float>(s * gain);
}

void LimitPeaks(Pcm& pcm, float ceiling) {
    const std::size_t channels = static_cast<std::size_t>(pcm.channels);
    const std::size_t frames = pcm.Frames();
    std::vector<float> gain(frames, 1.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        float loudest = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) loudest = std::max(loudest, std::fabs(pcm.samples[f * channels + c]));
        if (loudest > ceiling) gain[f] = ceiling / loudest;
    }
    // Every pass only lowers the gain, so no sample ends above the ceiling.
    const float release = static_cast<float>(1.0 / (kLimiterReleaseSeconds * pcm.rate));
    // Each frame closes a fixed share of the gap to 1, so the recovery slows down as it nears full
    // gain.
    for (std::size_t f = 1; f < frames; ++f) gain[f] = std::min(gain[f], gain[f - 1] + (1.0f - gain[f - 1]) * release);
    const float attack = static_cast<float>(1.0 / (kLimiterAttackSeconds * pcm.rate));
    // Runs backwards so the fall comes before the peak. At 44100 Hz the gain moves by about 1/220
    // a frame, so a drop to 0.5 starts some 110 frames early.
    for (std::size_t f = frames; f-- > 1;) gain[f - 1] = std::min(gain[f - 1], gain[f] + attack);
    for (std::size_t f = 0; f < frames; ++f)
        for (std::size_t c = 0; c < channels; ++c) pcm.samples[f * channels + c] *= gain[f];
}

std::vector<std::int16_t> ToInt16(const Pcm& pcm) {
    std::vector<std::int16_t> out(pcm.samples.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float v = std::clamp(pcm.samples[i], -1.0f, 1.0f) * 32767.0f;
        out[i] = static_cast<std::int16_t>(std::lround(v));
    }
    return out;
}

}  // namespace assetgen
