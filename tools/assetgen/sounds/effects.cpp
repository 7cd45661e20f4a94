#include "effects.h"

#include <cmath>

#include "synth.h"

namespace assetgen {
namespace {

double Hz(double midiKey) { return 440.0 * std::pow(2.0, (midiKey - 69.0) / 12.0); }

Envelope Pluck(double decay, double attack = 0.002, double release = 0.03) {
    Envelope e;
    e.attack = attack;
    e.decay = decay;
    e.release = release;
    return e;
}

Envelope Held(double attack, double release) {
    Envelope e;
    e.attack = attack;
    e.release = release;
    return e;
}

// Struck metal: a few inharmonic partials, the high ones fading first.
std::vector<Partial> Bell() {
    return {{1.0, 1.0f}, {2.0, 0.45f, 0.6}, {2.76, 0.3f, 0.45}, {5.4, 0.12f, 0.25}, {8.93, 0.05f, 0.15}};
}

// Effects are set by loudness (RMS over their length), each at or a little under the level of
// the tunes it plays over: the town's buttons over the quieter town and shop tunes, the rest over
// the areas' tunes. A sound with sharp peaks stays lower, under the peak ceiling (-6 dBFS), so
// that a few effects at once still leave the mixer room.
constexpr double kAreaEffectLevel = -21.5;
constexpr double kTownEffectLevel = -24.5;
constexpr float kEffectPeakCeiling = 0.5f;

Pcm Finish(Pcm pcm, double level = kAreaEffectLevel) {
    SetLevel(pcm, level, kEffectPeakCeiling);
    return pcm;
}

// Menu cursor: a short bright blip.
Pcm CursorBlip() {
    Pcm pcm = Silence(22050, 1, 0.1);
    Tone t;
    t.duration = 0.1;
    t.frequency = Hz(88);
    t.endFrequency = Hz(91);
    t.wave = Wave::Triangle;
    t.envelope = Pluck(0.035, 0.001, 0.01);
    AddTone(pcm, t);
    t.wave = Wave::Square;
    t.gain = 0.08f;
    AddTone(pcm, t);
    return Finish(pcm, kTownEffectLevel);
}

// Confirm: two rising bell tones, the second answering the first.
Pcm ConfirmChime() {
    Pcm pcm = Silence(44100, 2, 0.45);
    Tone t;
    t.partials = Bell();
    t.envelope = Pluck(0.12);
    t.frequency = Hz(84);
    t.duration = 0.2;
    t.pan = -0.2f;
    AddTone(pcm, t);
    t.start = 0.07;
    t.frequency = Hz(91);
    t.duration = 0.38;
    t.envelope = Pluck(0.16);
    t.pan = 0.2f;
    AddTone(pcm, t);
    return Finish(pcm, kTownEffectLevel);
}

// Back or cancel: two soft falling tones.
Pcm CancelFall() {
    Pcm pcm = Silence(22050, 1, 0.28);
    Tone t;
    t.wave = Wave::Triangle;
    t.envelope = Pluck(0.06);
    t.frequency = Hz(79);
    t.duration = 0.12;
    AddTone(pcm, t);
    t.start = 0.09;
    t.frequency = Hz(72);
    t.endFrequency = Hz(71);
    t.duration = 0.19;
    t.envelope = Pluck(0.08);
    AddTone(pcm, t);
    return Finish(pcm, kTownEffectLevel);
}

// The Voice instrument: a sung "ah" (glottal buzz through the three vowel resonances).
Pcm VoiceNote() {
    Pcm pcm = Silence(44100, 1, 0.7);
    Tone t;
    t.duration = 0.7;
    t.frequency = Hz(69);
    t.wave = Wave::Saw;
    t.gain = 1.0f;
    t.envelope = Held(0.07, 0.22);
    t.vibratoRate = 5.5;
    t.vibratoDepth = 0.25;
    t.vibratoDelay = 0.12;
    t.formants = {{800, 6, 1.0f}, {1150, 7, 0.6f}, {2900, 9, 0.25f}, {3300, 10, 0.12f}};
    AddTone(pcm, t);
    NoiseBurst breath;
    breath.duration = 0.7;
    breath.filter = Biquad::Type::BandPass;
    breath.cutoff = 1100;
    breath.q = 1.5;
    breath.gain = 0.04f;
    breath.envelope = Held(0.04, 0.3);
    breath.seed = 11;
    AddNoise(pcm, breath);
    return Finish(pcm);
}

// The Flute: a near-sine with a little breath and a late vibrato.
Pcm FluteNote() {
    Pcm pcm = Silence(44100, 1, 0.6);
    Tone t;
    t.duration = 0.6;
    t.frequency = Hz(74);
    t.partials = {{1.0, 1.0f}, {2.0, 0.22f}, {3.0, 0.07f}};
    t.envelope = Held(0.05, 0.18);
    t.vibratoRate = 5.0;
    t.vibratoDepth = 0.18;
    t.vibratoDelay = 0.18;
    AddTone(pcm, t);
    NoiseBurst breath;
    breath.duration = 0.6;
    breath.filter = Biquad::Type::BandPass;
    breath.cutoff = Hz(74) * 2;
    breath.q = 2.5;
    breath.gain = 0.15f;
    breath.envelope = Pluck(0.08, 0.01, 0.2);
    breath.seed = 23;
    AddNoise(pcm, breath);
    return Finish(pcm);
}

// The Organ: drawbar sines held steady, with a slow rotating-speaker shimmer.
Pcm OrganNote() {
    Pcm pcm = Silence(44100, 2, 0.6);
    Tone t;
    t.duration = 0.6;
    t.frequency = Hz(72);
    t.partials = {{0.5, 0.5f}, {1.0, 1.0f}, {2.0, 0.7f}, {3.0, 0.35f}, {4.0, 0.3f}, {8.0, 0.12f}};
    t.envelope = Held(0.01, 0.06);
    t.tremoloRate = 6.3;
    t.tremoloDepth = 0.18;
    t.pan = -0.3f;
    AddTone(pcm, t);
    t.frequency *= 1.002;
    t.tremoloRate = 6.8;
    t.pan = 0.3f;
    AddTone(pcm, t);
    return Finish(pcm);
}

// A star: quick high pings running up a bright scale, sprinkled across the sides.
Pcm StarSparkle() {
    Pcm pcm = Silence(44100, 2, 0.6);
    const int keys[] = {91, 95, 98, 103, 100, 107};
    const float pans[] = {-0.6f, 0.4f, -0.2f, 0.7f, -0.5f, 0.2f};
    for (int i = 0; i < 6; ++i) {
        Tone t;
        t.start = 0.045 * i;
        t.duration = 0.3;
        t.frequency = Hz(keys[i]);
        t.partials = {{1.0, 1.0f}, {3.0, 0.15f, 0.4}};
        t.envelope = Pluck(0.06);
        t.gain = 0.5f - 0.04f * i;
        t.pan = pans[i];
        AddTone(pcm, t);
    }
    AddEcho(pcm, 0.07, 0.3f, 0.3f);
    return Finish(pcm);
}

// An enemy hit: a short thump with a crack of noise.
Pcm EnemyHit() {
    Pcm pcm = Silence(22050, 1, 0.2);
    Tone thump;
    thump.duration = 0.2;
    thump.frequency = 320;
    thump.endFrequency = 70;
    thump.wave = Wave::Triangle;
    thump.envelope = Pluck(0.06);
    AddTone(pcm, thump);
    NoiseBurst crack;
    crack.duration = 0.1;
    crack.cutoff = 5000;
    crack.endCutoff = 800;
    crack.gain = 0.8f;
    crack.envelope = Pluck(0.02, 0.001, 0.02);
    crack.seed = 7;
    AddNoise(pcm, crack);
    return Finish(pcm);
}

// An enemy destroyed: a soft burst and a falling chirp that breaks into sparks.
Pcm EnemyBurst() {
    Pcm pcm = Silence(22050, 1, 0.6);
    NoiseBurst burst;
    burst.duration = 0.6;
    burst.cutoff = 6000;
    burst.endCutoff = 200;
    burst.gain = 0.9f;
    burst.envelope = Pluck(0.14, 0.003, 0.1);
    burst.seed = 31;
    AddNoise(pcm, burst);
    Tone chirp;
    chirp.duration = 0.35;
    chirp.frequency = 900;
    chirp.endFrequency = 110;
    chirp.wave = Wave::Square;
    chirp.gain = 0.25f;
    chirp.envelope = Pluck(0.12);
    AddTone(pcm, chirp);
    for (int i = 0; i < 3; ++i) {
        Tone spark;
        spark.start = 0.18 + 0.08 * i;
        spark.duration = 0.15;
        spark.frequency = Hz(96 - 5 * i);
        spark.envelope = Pluck(0.04);
        spark.gain = 0.2f;
        AddTone(pcm, spark);
    }
    return Finish(pcm);
}

// The poet hit: a buzzy falling jolt, unmistakably bad news.
Pcm PoetHit() {
    Pcm pcm = Silence(44100, 1, 0.35);
    Tone buzz;
    buzz.duration = 0.35;
    buzz.frequency = 620;
    buzz.endFrequency = 180;
    buzz.wave = Wave::Square;
    buzz.gain = 0.4f;
    buzz.envelope = Pluck(0.12);
    buzz.tremoloRate = 30;
    buzz.tremoloDepth = 0.6;
    AddTone(pcm, buzz);
    buzz.frequency *= 1.06;
    buzz.endFrequency *= 1.06;
    buzz.wave = Wave::Saw;
    AddTone(pcm, buzz);
    NoiseBurst hit;
    hit.duration = 0.12;
    hit.cutoff = 3000;
    hit.gain = 0.6f;
    hit.envelope = Pluck(0.03);
    hit.seed = 5;
    AddNoise(pcm, hit);
    return Finish(pcm);
}

// The poet falling: a long wavering slide down, ending in a soft landing.
Pcm PoetFall() {
    Pcm pcm = Silence(44100, 2, 1.4);
    Tone slide;
    slide.duration = 1.2;
    slide.frequency = 1250;
    slide.endFrequency = 140;
    slide.wave = Wave::Triangle;
    slide.gain = 0.6f;
    slide.envelope = Held(0.01, 0.25);
    slide.vibratoRate = 9;
    slide.vibratoDepth = 0.5;
    slide.pan = -0.2f;
    AddTone(pcm, slide);
    slide.wave = Wave::Sine;
    slide.frequency *= 2;
    slide.endFrequency *= 2;
    slide.gain = 0.15f;
    slide.pan = 0.3f;
    AddTone(pcm, slide);
    Tone land;
    land.start = 1.12;
    land.duration = 0.28;
    land.frequency = 110;
    land.endFrequency = 45;
    land.envelope = Pluck(0.07);
    land.gain = 0.7f;
    AddTone(pcm, land);
    NoiseBurst dust;
    dust.start = 1.12;
    dust.duration = 0.28;
    dust.cutoff = 900;
    dust.endCutoff = 150;
    dust.gain = 0.5f;
    dust.envelope = Pluck(0.08);
    dust.seed = 17;
    AddNoise(pcm, dust);
    return Finish(pcm);
}

// Barrier taken: a shimmering rising sweep closed by a clear ping.
Pcm BarrierUp() {
    Pcm pcm = Silence(44100, 2, 0.8);
    const double detune[] = {0.995, 1.0, 1.006};
    const float pans[] = {-0.7f, 0.0f, 0.7f};
    for (int i = 0; i < 3; ++i) {
        Tone t;
        t.duration = 0.6;
        t.frequency = Hz(60) * detune[i];
        t.endFrequency = Hz(84) * detune[i];
        t.wave = Wave::Triangle;
        t.gain = 0.3f;
        t.envelope = Held(0.15, 0.2);
        t.tremoloRate = 14;
        t.tremoloDepth = 0.4;
        t.pan = pans[i];
        AddTone(pcm, t);
    }
    Tone ping;
    ping.start = 0.5;
    ping.duration = 0.3;
    ping.frequency = Hz(96);
    ping.partials = Bell();
    ping.envelope = Pluck(0.1);
    ping.gain = 0.4f;
    AddTone(pcm, ping);
    return Finish(pcm);
}

// Barrier struck: a metallic clang that rings briefly.
Pcm BarrierClang() {
    Pcm pcm = Silence(22050, 1, 0.4);
    Tone clang;
    clang.duration = 0.4;
    clang.frequency = 520;
    clang.partials = {{1.0, 1.0f}, {1.47, 0.8f, 0.7}, {2.09, 0.6f, 0.5}, {2.56, 0.5f, 0.4}, {3.9, 0.3f, 0.3}};
    clang.envelope = Pluck(0.09, 0.001, 0.05);
    AddTone(pcm, clang);
    NoiseBurst hit;
    hit.duration = 0.06;
    hit.filter = Biquad::Type::HighPass;
    hit.cutoff = 2500;
    hit.gain = 0.7f;
    hit.envelope = Pluck(0.015, 0.001, 0.01);
    hit.seed = 19;
    AddNoise(pcm, hit);
    return Finish(pcm);
}

// Vitality restored: a warm major arpeggio of soft bells rising.
Pcm VitalityUp() {
    Pcm pcm = Silence(44100, 2, 0.9);
    const int keys[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Tone t;
        t.start = 0.08 * i;
        t.duration = 0.9 - 0.08 * i;
        t.frequency = Hz(keys[i]);
        t.partials = {{1.0, 1.0f}, {2.0, 0.3f, 0.5}, {3.0, 0.1f, 0.3}};
        t.envelope = Pluck(0.25, 0.01, 0.15);
        t.gain = 0.35f;
        t.pan = -0.45f + 0.3f * i;
        AddTone(pcm, t);
    }
    return Finish(pcm);
}

// The exit gate opening: the latch gives, then a low rumble under a swelling major chord and a
// chime on top.
Pcm GateOpen() {
    Pcm pcm = Silence(44100, 2, 1.4);
    Tone latch;
    latch.duration = 0.25;
    latch.frequency = 180;
    latch.endFrequency = 90;
    latch.wave = Wave::Triangle;
    latch.gain = 0.8f;
    latch.envelope = Pluck(0.07, 0.001, 0.05);
    AddTone(pcm, latch);
    NoiseBurst click;
    click.duration = 0.05;
    click.filter = Biquad::Type::BandPass;
    click.cutoff = 2400;
    click.q = 2;
    click.gain = 1.2f;
    click.envelope = Pluck(0.012, 0.001, 0.01);
    click.seed = 43;
    AddNoise(pcm, click);
    NoiseBurst rumble;
    rumble.duration = 1.4;
    rumble.cutoff = 180;
    rumble.endCutoff = 500;
    rumble.gain = 1.2f;
    rumble.envelope = Held(0.1, 0.6);
    rumble.seed = 41;
    AddNoise(pcm, rumble);
    const int chord[] = {55, 62, 67, 71, 74};
    for (int i = 0; i < 5; ++i) {
        Tone t;
        t.start = 0.05 * i;
        t.duration = 1.35 - 0.05 * i;
        t.frequency = Hz(chord[i]);
        t.wave = Wave::Triangle;
        t.gain = 0.16f;
        t.envelope = Held(0.5, 0.5);
        t.vibratoRate = 4.5;
        t.vibratoDepth = 0.08;
        t.pan = -0.6f + 0.3f * i;
        AddTone(pcm, t);
    }
    Tone chime;
    chime.start = 0.55;
    chime.duration = 0.85;
    chime.frequency = Hz(91);
    chime.partials = Bell();
    chime.envelope = Pluck(0.25, 0.002, 0.3);
    chime.gain = 0.35f;
    AddTone(pcm, chime);
    AddEcho(pcm, 0.12, 0.35f, 0.25f);
    return Finish(pcm);
}

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
    static const std::vector<EffectRecipe> recipes = {
        {"E_1", SoundFormat::Wave, CursorBlip},
        {"E_2", SoundFormat::Wave, ConfirmChime},
        {"E_3", SoundFormat::Wave, CancelFall},
        {"Note1", SoundFormat::Wave, VoiceNote},
        {"Note2", SoundFormat::Ogg, FluteNote},
        {"Note3", SoundFormat::Wave, OrganNote},
        {"star", SoundFormat::Wave, StarSparkle},
        {"Atacked", SoundFormat::Wave, EnemyHit},
        {"EDestroy", SoundFormat::Ogg, EnemyBurst},
        {"MAtacked", SoundFormat::Wave, PoetHit},
        {"Destroyed", SoundFormat::Ogg, PoetFall},
        {"barrier", SoundFormat::Wave, BarrierUp},
        {"barrieratacked", SoundFormat::Wave, BarrierClang},
        {"GetVit", SoundFormat::Wave, VitalityUp},
        {"open", SoundFormat::Ogg, GateOpen},
    };
    return recipes;
}

}  // namespace assetgen
