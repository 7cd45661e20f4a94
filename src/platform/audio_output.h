#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

// Something that adds its sound into the mix: stereo frames at AudioOutput::kSampleRate.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Adds `frames` interleaved left/right frames into `mix`. `mayWait` is true when the pull
    // runs on no device clock (the capturing output): a source may then wait for data it reads
    // ahead, so that a capture never depends on thread timing. A device pull passes false and
    // must never wait.
    virtual void MixInto(std::int32_t* mix, int frames, bool mayWait) = 0;
};

// Where the game's sound goes: 44,100 Hz stereo signed 16-bit. Every source added is summed,
// and the sum saturates at the 16-bit limits instead of wrapping.
class AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    AudioOutput();
    virtual ~AudioOutput() = default;
    void AddSource(AudioSource* source);
    // Returns once no mix is using the source any more.
    void RemoveSource(AudioSource* source);

protected:
    // Mixes every source into `out` (frames * 2 samples).
    void Render(std::int16_t* out, int frames, bool mayWait);

private:
    std::mutex mutex_;
    std::vector<AudioSource*> sources_;
    std::vector<std::int32_t> mix_;
};

}  // namespace platform
