#include "platform/audio_output.h"

#include <algorithm>

namespace platform {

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
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(mix_[i], INT16_MIN, INT16_MAX));
    }
}

}  // namespace platform
