#include "pcm.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void NormalizePeak(Pcm& pcm, float peak) {
    float loudest = 0.0f;
    for (float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : pcm.samples) s *= gain;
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
