#include "platform/audio_output.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

std::int16_t LimitSum(std::int32_t sum) {
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(sum));
    if (magnitude <= kLimitKnee) return static_cast<std::int16_t>(sum);
    // room * over / (over + room): slope 1 at the knee, approaching `room` and never passing it.
    constexpr double room = kLimitCeiling - kLimitKnee;
    const double over = static_cast<double>(magnitude - kLimitKnee);
    const auto bent = static_cast<std::int16_t>(kLimitKnee + std::lround(room * over / (over + room)));
    return sum < 0 ? static_cast<std::int16_t>(-bent) : bent;
}

// Room for the usual device buffer, so that the first pull allocates nothing on the audio thread.
AudioOutput::AudioOutput() : mix_(4096 * kChannels) {}

void AudioOutput::AddSource(AudioSource* source) {
    std::lock_guard lock(mutex_);
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioOutput::RemoveSource(AudioSource* source) {
    std::lock_guard lock(mutex_);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void AudioOutput::Render(std::int16_t* out, int frames, bool mayWait) {
    std::lock_guard lock(mutex_);
    const std::size_t samples = static_cast<std::size_t>(frames) * kChannels;
    if (mix_.size() < samples) mix_.resize(samples);
    std::fill(mix_.begin(), mix_.begin() + static_cast<std::ptrdiff_t>(samples), 0);
    for (AudioSource* source : sources_) source->MixInto(mix_.data(), frames, mayWait);
    for (std::size_t i = 0; i < samples; ++i) {
        out[i] = LimitSum(mix_[i]);
    }
}

}  // namespace platform
