/*
 * Flattens a score's controls and notes into one list sorted by sample frame, then alternates
 * between sending the events that are due and rendering audio up to the next one. RenderScore
 * builds a fresh synthesiser per call, so no sounding notes or controller values carry over
 * between scores. The ring-out past the last bar is then folded onto the start or faded, depending
 * on score.loops. Failures return false with a message and leave out untouched.
 */
#include "fluid_render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace assetgen {
namespace {

constexpr int kRate = 44100;
constexpr double kLoopTailSeconds = 4.0;
constexpr double kEndingTailSeconds = 5.0;
constexpr double kEndingFadeSeconds = 2.0;
constexpr int kBlockFrames = 512;

// order only breaks ties on one frame, while kind picks the call made in Send. a and b hold
// program and unused value, controller and value, or key and velocity.
struct SynthEvent {
    long long frame;
    int order;  // settings, then note-offs, then note-ons
    int channel;
    int kind;   // 0 program, 1 controller, 2 note-off, 3 note-on
    int a;
    int b;
};

struct SettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

// Note ends are converted from their absolute tick, not from a rounded duration, so a note ending
// on the tick where another starts lands on exactly the same frame.
std::vector<SynthEvent> Events(const Score& score) {
    auto frameAt = [&](int tick) { return std::llround(score.SecondsAt(tick) * kRate); };
    std::vector<SynthEvent> events;
    for (const ScoreControl& c : score.controls) {
        const bool program = c.kind == ScoreControl::Kind::Program;
        events.push_back({frameAt(c.tick), 0, c.channel, program ? 0 : 1, c.number, c.value});
    }
    for (const ScoreNote& n : score.notes) {
        events.push_back({frameAt(n.tick), 2, n.channel, 3, n.key, n.velocity});
        events.push_back({frameAt(n.tick + n.length), 1, n.channel, 2, n.key, 0});
    }
    // When a key is repeated without a gap, the old note's off must precede the new note's on, or
    // it would release the new note. The stable sort keeps score order among remaining ties.
    std::stable_sort(events.begin(), events.end(), [](const SynthEvent& x, const SynthEvent& y) {
        return x.frame != y.frame ? x.frame < y.frame : x.order < y.order;
    });
    return events;
}

void Send(fluid_synth_t* synth, const SynthEvent& e) {
    switch (e.kind) {
    case 0: fluid_synth_program_change(synth, e.channel, e.a); break;
    case 1: fluid_synth_cc(synth, e.channel, e.a, e.b); break;
    case 2: fluid_synth_noteoff(synth, e.channel, e.a); break;
    default: fluid_synth_noteon(synth, e.channel, e.a, e.b); break;
    }
}

}  // namespace

void PrepareSynthesiser() {
    // A null handler drops messages of that level; the error and panic levels keep their handlers.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (settings) std::unique_ptr<fluid_synth_t, SynthDeleter> first(new_fluid_synth(settings.get()));
}

bool RenderScore(const Score& score, const std::string& soundfont, Pcm& out, std::string& error) {
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    if (!settings) {
        error = "FluidSynth settings could not be created";
        return false;
    }
    // These must be set before new_fluid_synth, which reads them as it builds the synthesiser.
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kRate);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.polyphony", 128);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) {
        error = "FluidSynth could not start";
        return false;
    }
    if (fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED) {
        error = "the soundfont " + soundfont + " could not be loaded";
        return false;
    }

    // Rejecting zero here also protects the fold below, which takes a remainder by bodyFrames.
    const long long bodyFrames = std::llround(score.SecondsAt(score.endTick) * kRate);
    if (bodyFrames <= 0) {
        error = "the score of " + score.title + " is empty";
        return false;
    }
    const double tailSeconds = score.loops ? kLoopTailSeconds : kEndingTailSeconds;
    const long long totalFrames = bodyFrames + std::llround(tailSeconds * kRate);
    std::vector<float> left(totalFrames), right(totalFrames);

    const std::vector<SynthEvent> events = Events(score);
    std::size_t next = 0;
    long long frame = 0;
    // Each block stops at the next event if that comes before 512 frames are up. At frame 1024
    // with an event at 1300, 276 frames are rendered, the event is sent, and the next block starts
    // at 1300. Due events go out first, so count is at least 1.
    while (frame < totalFrames) {
        while (next < events.size() && events[next].frame <= frame) Send(synth.get(), events[next++]);
        long long until = std::min<long long>(totalFrames, frame + kBlockFrames);
        if (next < events.size()) until = std::min(until, events[next].frame);
        const int count = static_cast<int>(until - frame);
        if (fluid_synth_write_float(synth.get(), count, left.data() + frame, 0, 1, right.data() + frame, 0, 1) !=
            FLUID_OK) {
            error = "FluidSynth failed while rendering " + score.title;
            return false;
        }
        frame = until;
    }

    long long keep = totalFrames;
    if (score.loops) {
        // The remainder lets a tail longer than the body wrap more than once: with a body of 44100
        // frames, the tail's frame 50000 is added to frame 5900.
        for (long long i = bodyFrames; i < totalFrames; ++i) {
            left[(i - bodyFrames) % bodyFrames] += left[i];
            right[(i - bodyFrames) % bodyFrames] += right[i];
        }
        keep = bodyFrames;
    } else {
        // The fade fits inside the longer ending tail, so the body keeps its level. Squaring g
        // makes the gain 0.25 halfway through.
        const long long fade = std::llround(kEndingFadeSeconds * kRate);
        for (long long i = totalFrames - fade; i < totalFrames; ++i) {
            const float g = static_cast<float>(totalFrames - i) / static_cast<float>(fade);
            left[i] *= g * g;
            right[i] *= g * g;
        }
    }
    out.rate = kRate;
    out.channels = 2;
    out.samples.resize(static_cast<std::size_t>(keep) * 2);
    for (long long i = 0; i < keep; ++i) {
        out.samples[i * 2] = left[i];
        out.samples[i * 2 + 1] = right[i];
    }
    return true;
}

}  // namespace assetgen
