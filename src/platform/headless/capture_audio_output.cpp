/*
 * Turns pulled audio into sample vectors and, while a capture is open, into a 16-bit PCM WAVE
 * file. CaptureTo writes a header with zero length, Pull appends samples and counts their bytes,
 * and FinishCapture goes back to write the real sizes. A write that fails is remembered in
 * captureFailed_ and reported when the capture is finished.
 */
#include "platform/headless/capture_audio_output.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

void Put32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Put16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// A 44-byte PCM WAVE header for `dataBytes` bytes of the output's format.
std::array<std::uint8_t, 44> WaveHeader(std::uint32_t dataBytes) {
    std::array<std::uint8_t, 44> h{};
    const std::uint16_t blockAlign = AudioOutput::kChannels * 2;
    std::copy_n("RIFF", 4, h.begin());
    // The RIFF size leaves out its own first eight bytes: 44 - 8 = 36 header bytes, plus the
    // samples.
    Put32(&h[4], dataBytes + 36);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    Put32(&h[16], 16);
    Put16(&h[20], 1);
    Put16(&h[22], AudioOutput::kChannels);
    Put32(&h[24], AudioOutput::kSampleRate);
    Put32(&h[28], AudioOutput::kSampleRate * blockAlign);
    Put16(&h[32], blockAlign);
    Put16(&h[34], 16);
    std::copy_n("data", 4, h.begin() + 36);
    Put32(&h[40], dataBytes);
    return h;
}

}  // namespace

CaptureAudioOutput::~CaptureAudioOutput() {
    FinishCapture();
}

std::vector<std::int16_t> CaptureAudioOutput::Pull(int frames) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames > 0 ? frames : 0) * kChannels);
    if (out.empty()) return out;
    Render(out.data(), frames, true);
    if (capture_) {
        // The file holds little-endian samples; this platform is little-endian too.
        const std::size_t bytes = out.size() * sizeof(std::int16_t);
        if (std::fwrite(out.data(), 1, bytes, capture_) != bytes) captureFailed_ = true;
        capturedBytes_ += bytes;
    }
    return out;
}

std::vector<std::int16_t> CaptureAudioOutput::PullMilliseconds(int ms) {
    if (ms > 0) pulledMs_ += static_cast<std::uint64_t>(ms);
    // Rounding the running total instead of each pull loses no fraction: two pulls of 16 ms bring
    // it to 705 and then 1411 frames, so they yield 705 and 706. Direct calls to Pull are not part
    // of this count.
    const std::uint64_t due = pulledMs_ * kSampleRate / 1000;
    const int frames = static_cast<int>(due - pulledFrames_);
    pulledFrames_ = due;
    return Pull(frames);
}

bool CaptureAudioOutput::CaptureTo(const std::string& path) {
    FinishCapture();
    capture_ = std::fopen(path.c_str(), "wb");
    if (!capture_) return false;
    capturedBytes_ = 0;
    captureFailed_ = false;
    // Holds the header's place, so that the samples start at byte 44.
    const auto header = WaveHeader(0);
    if (std::fwrite(header.data(), 1, header.size(), capture_) != header.size()) captureFailed_ = true;
    return true;
}

bool CaptureAudioOutput::FinishCapture() {
    if (!capture_) return true;
    // A RIFF size field holds 32 bits; a longer capture keeps its samples but caps the header.
    const std::uint64_t limit = 0xFFFFFFFFull - 36;
    const auto header = WaveHeader(static_cast<std::uint32_t>(capturedBytes_ < limit ? capturedBytes_ : limit));
    bool ok = !captureFailed_ && std::fseek(capture_, 0, SEEK_SET) == 0 &&
              std::fwrite(header.data(), 1, header.size(), capture_) == header.size();
    // fclose stands first in the expression so that the file is closed even after an earlier step
    // failed.
    ok = std::fclose(capture_) == 0 && ok;
    capture_ = nullptr;
    return ok;
}

}  // namespace platform
