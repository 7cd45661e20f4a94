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

// The output's limit on the sum of its sources, one sample at a time. A sum within -3 dBFS
// (kLimitKnee) passes exactly as it is; above it the sum is bent smoothly toward kLimitCeiling,
// one step under full scale, which it never passes: the bend leaves the knee at the slope it
// arrives with and only ever rises. Many voices at once are heard softened, not clipped flat.
constexpr std::int32_t kLimitKnee = 23197;
constexpr std::int32_t kLimitCeiling = 32766;
std::int16_t LimitSum(std::int32_t sum);

// Where the game's sound goes: 44,100 Hz stereo signed 16-bit. Every source added is summed,
// and the sum goes out through LimitSum.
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
