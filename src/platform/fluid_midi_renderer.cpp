#include "platform/fluid_midi_renderer.h"

#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {
namespace {

constexpr double kSampleRate = 44100.0;
constexpr int kBlockFrames = 64;  // the synthesiser's own block; the sequence end is found to within one
constexpr double kLongestSequenceSeconds = 60.0 * 5;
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

std::uint32_t BigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// Walks the file's structure before FluidSynth sees it: every chunk inside the file, every
// event inside its track, every track closed by its end-of-track event; and times the sequence
// through its tempo changes, so that one too long to render is refused at once.
class MidiChecker {
public:
    MidiChecker(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Check(std::string& error) {
        if (size_ < 14 || std::memcmp(data_, "MThd", 4) != 0) return Fail(error, "no MIDI header");
        const std::uint32_t headerLength = BigEndian(data_ + 4, 4);
        const std::uint32_t format = BigEndian(data_ + 8, 2);
        const std::uint32_t tracks = BigEndian(data_ + 10, 2);
        const std::uint32_t division = BigEndian(data_ + 12, 2);
        if (headerLength < 6 || headerLength > size_ - 8) return Fail(error, "bad MIDI header length");
        if (format > 2 || tracks == 0 || division == 0) return Fail(error, "bad MIDI header values");
        std::size_t at = 8 + headerLength;
        std::uint32_t found = 0;
        while (found < tracks) {
            if (size_ - at < 8) return Fail(error, "MIDI file ends before its last track");
            const std::uint32_t length = BigEndian(data_ + at + 4, 4);
            if (length > size_ - at - 8) return Fail(error, "MIDI chunk runs past the end of the file");
            if (std::memcmp(data_ + at, "MTrk", 4) == 0) {
                if (!CheckTrack(data_ + at + 8, length)) return Fail(error, "damaged MIDI track");
                ++found;
            }
            at += 8 + length;
        }
        if (Seconds(division) > kLongestSequenceSeconds) return Fail(error, "MIDI sequence longer than five minutes");
        return true;
    }

private:
    struct TempoChange {
        std::uint64_t tick;
        std::uint32_t microsecondsPerQuarter;
    };

    // Time of the last track's end, the tempo changes of every track applied in tick order.
    double Seconds(std::uint32_t division) {
        if (division & 0x8000u) {
            const int framesPerSecond = -static_cast<std::int8_t>(division >> 8);
            const int ticksPerFrame = static_cast<int>(division & 0xFFu);
            if (framesPerSecond <= 0 || ticksPerFrame == 0) return 0.0;
            return static_cast<double>(lastTick_) / (framesPerSecond * ticksPerFrame);
        }
        std::stable_sort(tempos_.begin(), tempos_.end(),
                         [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        double seconds = 0.0;
        std::uint64_t tick = 0;
        std::uint32_t tempo = 500000;  // 120 beats a minute until the file says otherwise
        for (const TempoChange& change : tempos_) {
            if (change.tick >= lastTick_) break;
            seconds += static_cast<double>(change.tick - tick) * tempo / (1e6 * division);
            tick = change.tick;
            tempo = change.microsecondsPerQuarter;
        }
        return seconds + static_cast<double>(lastTick_ - tick) * tempo / (1e6 * division);
    }

    static bool Fail(std::string& error, const char* reason) {
        error = reason;
        return false;
    }

    static bool ReadNumber(const std::uint8_t* p, std::size_t size, std::size_t& at, std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= size) return false;
            const std::uint8_t byte = p[at++];
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80)) return true;
        }
        return false;
    }

    bool CheckTrack(const std::uint8_t* p, std::size_t size) {
        std::size_t at = 0;
        std::uint8_t running = 0;
        std::uint64_t tick = 0;
        while (at < size) {
            std::uint32_t delta = 0;
            if (!ReadNumber(p, size, at, delta) || at >= size) return false;
            tick += delta;
            std::uint8_t status = p[at];
            if (status & 0x80) {
                ++at;
            } else if (running == 0) {
                return false;
            } else {
                status = running;
            }
            if (status == 0xFF) {
                if (at >= size) return false;
                const std::uint8_t type = p[at++];
                std::uint32_t length = 0;
                if (!ReadNumber(p, size, at, length) || length > size - at) return false;
                if (type == 0x51 && length == 3) {
                    const std::uint32_t tempo = BigEndian(p + at, 3);
                    if (tempo > 0) tempos_.push_back({tick, tempo});
                }
                at += length;
                if (type == 0x2F) {
                    lastTick_ = std::max(lastTick_, tick);
                    return true;
                }
                running = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                std::uint32_t length = 0;
                if (!ReadNumber(p, size, at, length) || length > size - at) return false;
                at += length;
                running = 0;
            } else if (status >= 0xF0) {
                return false;
            } else {
                const std::size_t dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                if (size - at < dataBytes) return false;
                for (std::size_t i = 0; i < dataBytes; ++i) {
                    if (p[at + i] & 0x80) return false;
                }
                at += dataBytes;
                running = status;
            }
        }
        return false;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::vector<TempoChange> tempos_;
    std::uint64_t lastTick_ = 0;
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
        keeper_ = new_fluid_synth(settings_);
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
    if (!data || !MidiChecker(data, size).Check(error)) return false;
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
