#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio_output.h"

namespace platform {

// The headless platform's output: nothing is heard; the mix advances only when pulled, on the
// caller's thread, and can be written to a WAVE file.
class CaptureAudioOutput : public AudioOutput {
public:
    CaptureAudioOutput() = default;
    ~CaptureAudioOutput() override;
    CaptureAudioOutput(const CaptureAudioOutput&) = delete;
    CaptureAudioOutput& operator=(const CaptureAudioOutput&) = delete;

    // Mixes the next `frames` frames and returns them (left, right interleaved); they also go
    // to the capture file when one is open.
    std::vector<std::int16_t> Pull(int frames);
    // Mixes as many frames as `ms` milliseconds hold, keeping an exact running count, so that
    // pulls adding up to one second yield exactly 44,100 frames.
    std::vector<std::int16_t> PullMilliseconds(int ms);

    // Starts writing everything pulled from now on to a WAVE file; false when it cannot be created.
    bool CaptureTo(const std::string& path);
    // Completes the file's header and closes it; false when writing failed. Also done on destruction.
    bool FinishCapture();

private:
    std::FILE* capture_ = nullptr;
    std::uint64_t capturedBytes_ = 0;
    bool captureFailed_ = false;
    std::uint64_t pulledMs_ = 0;
    std::uint64_t pulledFrames_ = 0;
};

}  // namespace platform
