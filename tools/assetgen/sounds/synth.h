#pragma once
#include <cstdint>
#include <vector>

#include "pcm.h"

namespace assetgen {

// Deterministic white noise (xorshift), so every run synthesises the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();  // -1..1
    std::uint32_t NextInt();

private:
    std::uint32_t state_;
};

// Second-order filter with the usual audio-cookbook coefficients; retunable per sample.
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };
    Biquad(Type type, double rate) : type_(type), rate_(rate) {}
    void Tune(double frequency, double q);
    float Process(float x);

private:
    Type type_;
    double rate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse25 };

struct Formant {
    double frequency;
    double q;
    float gain;
};

struct Partial {
    double ratio;
    float gain;
    double decayScale = 1.0;  // higher partials of bells die sooner
};

// Shape shared by tones and noise: linear attack, then exponential decay (or a hold), and a
// linear release over the last part of the duration so nothing ends with a click.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;  // time constant in seconds; 0 holds at full level
    double release = 0.02;
    double Level(double t, double duration, double decayScale = 1.0) const;
};

struct Tone {
    double start = 0;
    double duration = 0.2;
    double frequency = 440;
    double endFrequency = 0;  // 0 keeps the pitch; otherwise an exponential glide over the duration
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    Envelope envelope;
    double vibratoRate = 0;
    double vibratoDepth = 0;  // in semitones
    double vibratoDelay = 0;
    double tremoloRate = 0;
    double tremoloDepth = 0;  // 0..1
    float pan = 0;            // -1 left .. 1 right
    std::vector<Partial> partials;  // for Wave::Sine: additive partials instead of one sine
    std::vector<Formant> formants;  // band-pass resonances applied to the oscillator
};

struct NoiseBurst {
    double start = 0;
    double duration = 0.2;
    Biquad::Type filter = Biquad::Type::LowPass;
    double cutoff = 2000;
    double endCutoff = 0;  // 0 keeps the cutoff; otherwise an exponential sweep
    double q = 0.7;
    float gain = 0.5f;
    Envelope envelope;
    float pan = 0;
    std::uint32_t seed = 1;
};

Pcm Silence(int rate, int channels, double seconds);
void AddTone(Pcm& pcm, const Tone& tone);
void AddNoise(Pcm& pcm, const NoiseBurst& noise);
// Feedback echo; with two channels the repeats alternate sides.
void AddEcho(Pcm& pcm, double delaySeconds, float feedback, float mix);

}  // namespace assetgen
