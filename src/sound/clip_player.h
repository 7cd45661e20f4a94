#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_output.h"
#include "sound/sound_clip.h"
#include "sound/stream_feeder.h"

// Plays clips into the audio output: at most one primary clip, which a new primary play
// replaces, and any number of secondary voices over it, each with the clip's repeat count.
// Each sound system has its own player; all players mix into the one output.
//
// A primary voice that is stopped or replaced fades out over kStopRampFrames instead of falling
// from full level to zero in one sample, which is heard as a click at every change of tune.
// Secondary voices (effects) stop at once, and every voice that plays out ends as it is.
class ClipPlayer : public platform::AudioSource {
public:
    static constexpr int kStopRampFrames = 220;  // 5 ms


    // Without an output a play succeeds but nothing sounds.
    explicit ClipPlayer(platform::AudioOutput* output);
    ~ClipPlayer() override;
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // A streamed clip plays from a clone of its stream; false when that cannot be made. A MIDI
    // clip plays `rendering`, its file's PCM, which the voice holds while it lasts.
    bool Play(const std::shared_ptr<SoundClip>& clip, bool primary,
              std::shared_ptr<const PcmBuffer> rendering = nullptr);
    // Silences every voice of the clip.
    void Stop(const SoundClip* clip);
    // Leaves the output and ends the read-ahead thread; nothing plays afterwards.
    void Shutdown();

    void MixInto(std::int32_t* mix, int frames, bool mayWait) override;
    // 0..100 % of every sample this player mixes; 100 adds them unchanged.
    void SetVolume(int percent);

private:
    void MixUnscaled(std::int32_t* mix, int frames, bool mayWait);

    struct Voice {
        std::shared_ptr<SoundClip> clip;
        std::shared_ptr<const PcmBuffer> pcm;  // what an in-memory voice plays
        bool primary = false;
        std::atomic<bool> finished{false};
        std::size_t position = 0;
        std::uint32_t repeats = 0;
        std::shared_ptr<StreamFeed> feed;
        // Where the ringing tails of earlier passes are: a clip rendered past its loop point
        // (a MIDI tune's last notes dying away) sounds that part over the start of the next pass.
        std::vector<std::size_t> tails;
    };

    static void MixMemory(Voice& voice, std::int32_t* mix, int frames, bool mayWait);
    // Adds a ringing tail from `position` on; true once it has played out.
    static bool MixTail(const PcmBuffer& pcm, std::size_t& position, std::int32_t* mix, int frames);
    // Moves the voices `which` picks out of the list; the caller holds mutex_.
    void Take(const std::function<bool(const Voice&)>& which, std::vector<std::unique_ptr<Voice>>& out);
    // Ends voices taken out of the list: no read of their streams is under way afterwards.
    static void Release(std::vector<std::unique_ptr<Voice>>& gone);
    // Renders the next kStopRampFrames of each sounding primary voice among `gone`, faded to
    // zero, to be mixed in its place; the caller holds mutex_. It takes only what is already
    // read or rendered: a stop never waits for a stream or a synthesiser.
    void FadeOut(std::vector<std::unique_ptr<Voice>>& gone);

    // The faded end of a stopped primary voice, interleaved stereo.
    struct Tail {
        std::vector<std::int32_t> samples;
        std::size_t position = 0;  // in samples
    };

    platform::AudioOutput* output_;
    std::mutex mutex_;
    std::atomic<int> volume_{100};
    // The player's own mix before its volume is laid on it (the mixer's thread only).
    std::vector<std::int32_t> unscaled_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<Tail> tails_;
    StreamFeeder feeder_;
};
