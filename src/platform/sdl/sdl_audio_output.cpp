/*
 * Feeds the mix either to SDL's audio callback or, when no device opens, to a thread of its own.
 * The constructor settles which for the object's whole life, and both ways end in Render, called
 * outside the constructing thread. The destructor ends either one before it quits the audio
 * subsystem.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

constexpr int kDeviceFrames = 1024;

void ReportSilenceOnce(const char* reason) {
    static std::atomic<bool> reported{false};
    // exchange hands back the old value, so even with several callers one alone prints.
    if (!reported.exchange(true)) std::fprintf(stderr, "tessaloon: no sound device (%s); playing silently\n", reason);
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
    subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystemStarted_) {
        SDL_AudioSpec want{};
        want.freq = kSampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = kChannels;
        want.samples = kDeviceFrames;
        want.callback = &SdlAudioOutput::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the device takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (device_ != 0) {
        // SDL opens a device paused; the callback starts to run after this.
        SDL_PauseAudioDevice(device_, 0);
        return;
    }
    ReportSilenceOnce(SDL_GetError());
    silentPump_ = std::thread(&SdlAudioOutput::RunSilently, this);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    stopping_ = true;
    if (silentPump_.joinable()) silentPump_.join();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    const int frames = bytes / static_cast<int>(kChannels * sizeof(std::int16_t));
    static_cast<SdlAudioOutput*>(self)->Render(reinterpret_cast<std::int16_t*>(stream), frames, false);
}

void SdlAudioOutput::RunSilently() {
    using Clock = std::chrono::steady_clock;
    // At 44100 frames a second, for instance, 1024 frames give 23219 microseconds.
    const auto period = std::chrono::microseconds(1'000'000LL * kDeviceFrames / kSampleRate);
    std::vector<std::int16_t> scratch(kDeviceFrames * kChannels);
    auto next = Clock::now();
    while (!stopping_) {
        Render(scratch.data(), kDeviceFrames, false);
        // Counted from the last deadline, not from now, so the time Render takes does not add up
        // as drift.
        next += period;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace platform
