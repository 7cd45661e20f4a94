#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/audio_output.h"

namespace platform {

// The real program's output: SDL pulls the mix on its audio thread. With no sound device the
// mix is still pulled at the device's pace and thrown away, so sounds end when they should
// and the game runs on in silence; that is said once on standard error.
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool IsSilent() const { return device_ == 0; }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void RunSilently();

    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    std::atomic<bool> stopping_{false};
    std::thread silentPump_;
};

}  // namespace platform
