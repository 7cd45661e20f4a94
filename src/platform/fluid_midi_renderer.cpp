#include "platform/fluid_midi_renderer.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/midi_structure.h"

namespace platform {
namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kBlockFrames = 64;  // the synthesiser's own block; the sequence end is found to within one
// The render's own stop, a second past what the check lets through, in case FluidSynth's
// timing differs from the checker's by a block or two.
constexpr std::size_t kLongestSequenceFrames = 44100u * (60 * 5 + 1);
constexpr std::size_t kLongestTailFrames = 44100u * 2;
constexpr std::size_t kTailBlock = 1024;
constexpr std::size_t kBatchFrames = 4096;
constexpr int kSilentPeak = 2;
constexpr const char* kDefaultSoundfonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/default-GM.sf3",
};

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void QuietenFluidSynth() {
    static const bool done = [] {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
        return true;
    }();
    (void)done;
}

struct SynthDeleter {
    void operator()(fluid_synth_t* p) const { delete_fluid_synth(p); }
    void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};

int Peak(const std::int16_t* samples, std::size_t count) {
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

}  // namespace

FluidMidiRenderer::FluidMidiRenderer(std::string soundfontPath) : soundfontPath_(std::move(soundfontPath)) {}

FluidMidiRenderer::~FluidMidiRenderer() {
    if (keeper_) delete_fluid_synth(keeper_);
    if (settings_) delete_fluid_settings(settings_);
}

std::string FluidMidiRenderer::DefaultSoundfont() {
    for (const char* path : kDefaultSoundfonts) {
        if (FileExists(path)) return path;
    }
    return {};
}

bool FluidMidiRenderer::Prepare(std::string& error) {
    if (prepared_) {
        error = prepareError_;
        return keeper_ != nullptr;
    }
    prepared_ = true;
    QuietenFluidSynth();
    if (soundfontPath_.empty()) soundfontPath_ = DefaultSoundfont();
    if (soundfontPath_.empty() || !FileExists(soundfontPath_)) {
        std::string looked = soundfontPath_;
        if (looked.empty()) {
            for (const char* path : kDefaultSoundfonts) looked += (looked.empty() ? "" : ", ") + std::string(path);
        }
        prepareError_ = "no General MIDI soundfont: looked for " + looked;
    } else if (!(settings_ = new_fluid_settings())) {
        prepareError_ = "FluidSynth settings could not be made";
    } else {
        fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
        // Well above FluidSynth's default level: the other tunes and the effects come near full
        // scale, and a MIDI tune must not sound faint beside them.
        fluid_settings_setnum(settings_, "synth.gain", 1.0);
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        // Tunes play dry, as the game mixes them: the synthesiser's own reverb and chorus would
        // wash every MIDI tune out beside the others.
        fluid_settings_setint(settings_, "synth.reverb.active", 0);
        fluid_settings_setint(settings_, "synth.chorus.active", 0);
        // The keeper only holds the soundfont's samples for the synthesisers that render; it
        // never sounds a note, and a full set of voices would cost the start its making.
        int polyphony = 0;
        const bool fewVoices = fluid_settings_getint(settings_, "synth.polyphony", &polyphony) == FLUID_OK &&
                               fluid_settings_setint(settings_, "synth.polyphony", 1) == FLUID_OK;
        keeper_ = new_fluid_synth(settings_);
        if (fewVoices) fluid_settings_setint(settings_, "synth.polyphony", polyphony);
        if (!keeper_ || fluid_synth_sfload(keeper_, soundfontPath_.c_str(), 1) == FLUID_FAILED) {
            prepareError_ = "the soundfont " + soundfontPath_ + " could not be loaded";
            if (keeper_) delete_fluid_synth(keeper_);
            keeper_ = nullptr;
        }
    }
    error = prepareError_;
    if (!keeper_ && !reported_) {
        reported_ = true;
        std::fprintf(stderr, "tessaloon: MIDI tunes cannot play: %s\n", prepareError_.c_str());
    }
    return keeper_ != nullptr;
}

bool FluidMidiRenderer::Check(const std::uint8_t* data, std::size_t size, std::string& error) {
    if (!data || !CheckMidiStructure(data, size, error)) return false;
    std::lock_guard lock(mutex_);
    return Prepare(error);
}

bool FluidMidiRenderer::Render(const std::uint8_t* data, std::size_t size, MidiSink& sink, std::string& error) {
    if (!Check(data, size, error)) return false;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings_));
    if (!synth || fluid_synth_sfload(synth.get(), soundfontPath_.c_str(), 1) == FLUID_FAILED) {
        error = "FluidSynth could not start";
        return false;
    }
    std::unique_ptr<fluid_player_t, SynthDeleter> player(new_fluid_player(synth.get()));
    if (!player || fluid_player_add_mem(player.get(), data, size) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK) {
        error = "FluidSynth could not play the file";
        return false;
    }

    // Blocks of the synthesiser's own size find the sequence end closely; they go to the sink
    // in larger batches.
    std::vector<std::int16_t> batch;
    std::size_t frames = 0;
    auto flush = [&] {
        const bool more = batch.empty() || sink.Append(batch.data(), batch.size() / 2);
        batch.clear();
        return more;
    };
    auto render = [&](int count) {
        const std::size_t at = batch.size();
        batch.resize(at + static_cast<std::size_t>(count) * 2);
        fluid_synth_write_s16(synth.get(), count, batch.data() + at, 0, 2, batch.data() + at, 1, 2);
        frames += static_cast<std::size_t>(count);
        return batch.data() + at;
    };
    // The player reads the file in its first block and then keeps playing while notes still
    // sound; the sequence ends when its tick count reaches the last event of the longest track.
    do {
        if (frames >= kLongestSequenceFrames) {
            error = "MIDI sequence longer than five minutes";
            return false;
        }
        render(kBlockFrames);
        if (batch.size() >= kBatchFrames * 2 && !flush()) return true;
    } while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING &&
             fluid_player_get_current_tick(player.get()) < fluid_player_get_total_ticks(player.get()));
    if (!flush()) return true;
    sink.SequenceEnded();

    // The last notes ring out until they fall silent; whatever still sounds at the cap fades.
    for (std::size_t tail = 0; tail < kLongestTailFrames; tail += kTailBlock) {
        std::int16_t* block = render(kTailBlock);
        const bool silent = Peak(block, kTailBlock * 2) <= kSilentPeak;
        if (!silent && tail + kTailBlock >= kLongestTailFrames) {
            for (std::size_t f = 0; f < kTailBlock; ++f) {
                const double gain = 1.0 - static_cast<double>(f + 1) / kTailBlock;
                block[f * 2] = static_cast<std::int16_t>(block[f * 2] * gain);
                block[f * 2 + 1] = static_cast<std::int16_t>(block[f * 2 + 1] * gain);
            }
        }
        if (!flush() || silent) break;
    }
    return true;
}

}  // namespace platform
