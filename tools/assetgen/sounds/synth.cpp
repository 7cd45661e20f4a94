/*
 * Builds sounds by adding tones and noise into a Pcm that Silence has sized. AddTone and AddNoise
 * work out one value per frame from a source, filters, an envelope and a gain, and Mix adds it to
 * what is already there, so sounds may overlap. AddEcho repeats everything added so far, so a tone
 * meant to stay dry has to go in after it. The sum is not limited here and may pass full scale.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Removes most of the aliasing of the hard edges of square and saw waves.
double PolyBlep(double phase, double step) {
    // The correction covers one step on each side of the edge: it rises from 0 to 1 before it and
    // from -1 to 0 after it. Added to a jump from -1 to 1, both sides meet at 0.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double step) {
    switch (wave) {
    case Wave::Sine: return std::sin(2 * kPi * phase);
    case Wave::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, step);
    case Wave::Square:
    case Wave::Pulse25: {
        const double width = wave == Wave::Square ? 0.5 : 0.25;
        double v = phase < width ? 1.0 : -1.0;
        v += PolyBlep(phase, step);
        // The falling edge sits at width, so the phase is shifted to make that point zero: with a
        // width of 0.25, a phase of 0.25 becomes 1.0 and wraps to 0.
        v -= PolyBlep(std::fmod(phase + 1.0 - width, 1.0), step);
        return v;
    }
    }
    return 0.0;
}

void Mix(Pcm& pcm, std::size_t frame, float value, float pan) {
    // Frames past the end are dropped, so a tone longer than the sound is cut off rather than
    // extending it.
    if (frame >= pcm.Frames()) return;
    if (pcm.channels == 1) {
        pcm.samples[frame] += value;
        return;
    }
    // Maps the pan to an angle from 0 to 90 degrees, which keeps the summed power constant. In the
    // middle both sides get the value unchanged; at -1 the left gets 1.41 times it and the right
    // nothing.
    const double angle = (pan + 1.0) * kPi / 4;
    pcm.samples[frame * 2] += static_cast<float>(value * std::cos(angle) * std::sqrt(2.0));
    pcm.samples[frame * 2 + 1] += static_cast<float>(value * std::sin(angle) * std::sqrt(2.0));
}

}  // namespace

// A state of zero would stay zero for good, which is why the constructor replaces a zero seed.
std::uint32_t Noise::NextInt() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Noise::Next() { return static_cast<float>(NextInt() / 2147483647.5 - 1.0); }

void Biquad::Tune(double frequency, double q) {
    // The clamp keeps the angle below half the sample rate, where the filter would break down; at
    // 44100 Hz the top is 19845 Hz. Only coefficients change here, so a sweep goes on from the
    // filter's history without a restart.
    const double w = 2 * kPi * std::clamp(frequency, 10.0, rate_ * 0.45) / rate_;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    double b0, b1, b2;
    switch (type_) {
    case Type::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
    case Type::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
    default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

double Envelope::Level(double t, double duration, double decayScale) const {
    if (t < 0 || t >= duration) return 0.0;
    double level = attack > 0 && t < attack ? t / attack : 1.0;
    // decayScale stretches the time constant: at 0.5 a partial falls twice as fast. The release
    // below multiplies this level, so the two can overlap; with a release of 0.02 s, the level is
    // halved 0.01 s before the end.
    if (decay > 0 && t > attack) level *= std::exp(-(t - attack) / (decay * decayScale));
    const double left = duration - t;
    if (release > 0 && left < release) level *= left / release;
    return level;
}

Pcm Silence(int rate, int channels, double seconds) {
    Pcm pcm;
    pcm.rate = rate;
    pcm.channels = channels;
    // Rounds to whole frames before multiplying by the channels, so the last frame is complete.
    pcm.samples.assign(static_cast<std::size_t>(std::lround(seconds * rate)) * channels, 0.0f);
    return pcm;
}

void AddTone(Pcm& pcm, const Tone& tone) {
    const double rate = pcm.rate;
    const auto first = static_cast<std::size_t>(std::lround(tone.start * rate));
    const auto count = static_cast<std::size_t>(std::lround(tone.duration * rate));
    // The glide is linear in the logarithm, so equal times cover equal intervals: from 440 to 880
    // Hz the halfway point is about 622 Hz.
    const double glide = tone.endFrequency > 0 ? std::log(tone.endFrequency / tone.frequency) : 0.0;
    std::vector<Biquad> formants;
    for (const Formant& f : tone.formants) {
        formants.emplace_back(Biquad::Type::BandPass, rate);
        formants.back().Tune(f.frequency, f.q);
    }
    // A tone without partials still needs one phase, for its plain oscillator. Phases are summed
    // step by step, so a changing frequency causes no jump in the wave.
    std::vector<double> phases(std::max<std::size_t>(1, tone.partials.size()), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        double semitones = 0;
        if (tone.vibratoDepth > 0 && t > tone.vibratoDelay) {
            const double fadeIn = std::min(1.0, (t - tone.vibratoDelay) / 0.15);
            semitones = tone.vibratoDepth * fadeIn * std::sin(2 * kPi * tone.vibratoRate * (t - tone.vibratoDelay));
        }
        const double frequency =
            tone.frequency * std::exp(glide * t / tone.duration) * std::pow(2.0, semitones / 12.0);
        double value = 0;
        if (tone.partials.empty()) {
            const double step = frequency / rate;
            value = Oscillator(tone.wave, phases[0], step) * tone.envelope.Level(t, tone.duration);
            phases[0] = std::fmod(phases[0] + step, 1.0);
        } else {
            for (std::size_t p = 0; p < tone.partials.size(); ++p) {
                const Partial& partial = tone.partials[p];
                const double step = frequency * partial.ratio / rate;
                // A partial at or above half the sample rate would fold back as a false pitch, so
                // it is left silent while its phase runs on.
                if (step < 0.5)
                    value += partial.gain * std::sin(2 * kPi * phases[p]) *
                             tone.envelope.Level(t, tone.duration, partial.decayScale);
                phases[p] = std::fmod(phases[p] + step, 1.0);
            }
        }
        if (!formants.empty()) {
            double shaped = 0;
            for (std::size_t f = 0; f < formants.size(); ++f)
                shaped += tone.formants[f].gain * formants[f].Process(static_cast<float>(value));
            value = shaped;
        }
        // Swings the level between 1 - tremoloDepth and 1, so a depth of 0.4 gives 0.6 to 1.
        if (tone.tremoloDepth > 0)
            value *= 1.0 - tone.tremoloDepth * (0.5 + 0.5 * std::sin(2 * kPi * tone.tremoloRate * t));
        Mix(pcm, first + i, static_cast<float>(value * tone.gain), tone.pan);
    }
}

void AddNoise(Pcm& pcm, const NoiseBurst& noise) {
    const double rate = pcm.rate;
    const auto first = static_cast<std::size_t>(std::lround(noise.start * rate));
    const auto count = static_cast<std::size_t>(std::lround(noise.duration * rate));
    const double sweep = noise.endCutoff > 0 ? std::log(noise.endCutoff / noise.cutoff) : 0.0;
    Noise source(noise.seed);
    Biquad filter(noise.filter, rate);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        // Retuning costs a sine and a cosine, so it is done once in 32 frames, under a millisecond
        // at 44100 Hz. The first frame must be included, because an untuned filter passes its
        // input unchanged.
        if (i % 32 == 0) filter.Tune(noise.cutoff * std::exp(sweep * t / noise.duration), noise.q);
        const float value = filter.Process(source.Next());
        Mix(pcm, first + i, static_cast<float>(value * noise.gain * noise.envelope.Level(t, noise.duration)),
            noise.pan);
    }
}

void AddEcho(Pcm& pcm, double delaySeconds, float feedback, float mix) {
    const auto delay = static_cast<std::size_t>(std::lround(delaySeconds * pcm.rate)) * pcm.channels;
    const std::vector<float> dry = pcm.samples;
    std::vector<float> wet(pcm.samples.size(), 0.0f);
    for (std::size_t i = delay; i < wet.size(); ++i) {
        std::size_t from = i - delay;
        // Flipping the lowest bit swaps left and right in the interleaved samples; the delay is a
        // whole number of frames, so the pair stays intact.
        if (pcm.channels == 2) from ^= 1;  // ping-pong between the sides
        // Reading wet as well as dry feeds each repeat into the next: with a feedback of 0.5 the
        // repeats have strengths 1, 0.5 and 0.25 before mix is applied.
        wet[i] = dry[from] + feedback * wet[from];
    }
    for (std::size_t i = 0; i < wet.size(); ++i) pcm.samples[i] += mix * wet[i];
}

}  // namespace assetgen
