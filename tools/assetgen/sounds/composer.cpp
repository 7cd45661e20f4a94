/*
 * Turns a style description into timed MIDI notes and controller settings. The form is walked
 * section by section on a running step count; each section's chord text becomes chords looked up
 * by step, against which melody, harmony, bass and drum patterns are read one character per step.
 * Notes from each part go through one function that converts steps to swung ticks and appends them
 * to the shared score. The final pass needs the end tick, so it runs last, trimming overlaps and
 * sorting by time. Seeded generators make the result repeatable.
 */
#include "composer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>

#include "harmony.h"

namespace assetgen {
namespace {

// General MIDI percussion channel counted from 0; on it a key selects a drum sound, not a pitch.
constexpr int kDrumChannel = 9;
constexpr int kCrashCymbal = 49;

// Spaces only group a pattern for the eye. Once they are gone, a character's index is its step
// number, which the readers of patterns rely on.
std::string Compact(const std::string& pattern) {
    std::string out;
    for (char c : pattern)
        if (c != ' ') out.push_back(c);
    return out;
}

// A note of a section, in steps relative to the section's first step.
struct StepNote {
    // Velocity here is still without the section's dynamic and the random wobble, so one stored
    // melody can be played at different levels.
    int step;
    int steps;
    int key;
    int velocity;
};

class Composer {
public:
    Composer(const TuneStyle& style, Score& score)
        : style_(style),
          score_(score),
          stepsPerBar_(style.beatsPerBar * style.stepsPerBeat) {}

    // A failure can come after earlier sections have added their notes, so the score is usable
    // only when this returns true.
    bool Run(std::string& error) {
        score_ = Score{};
        score_.title = style_.title;
        score_.beatsPerBar = style_.beatsPerBar;
        // Whole microseconds, rounded down: 120 bpm gives 500000.
        score_.microsecondsPerQuarter = 60000000 / style_.bpm;
        score_.loops = style_.loops;
        // Must be set before any note is added, since TickOf multiplies by it. With a division of
        // 480 and four steps per beat, a step is 120 ticks.
        stepTicks_ = score_.division / style_.stepsPerBeat;
        SetUpChannels();
        int step = 0;
        for (int index : style_.form) {
            if (index < 0 || index >= static_cast<int>(style_.sections.size())) {
                error = "form names a missing section";
                return false;
            }
            std::vector<Chord> chords;
            int bars = 0;
            if (!ParseProgression(style_.sections[index].chords, stepsPerBar_, chords, bars, error)) return false;
            if (!PlaySection(index, chords, bars, step, error)) return false;
            step += bars * stepsPerBar_;
        }
        if (style_.closingBars > 0) {
            PlayClosing(step);
            step += style_.closingBars * stepsPerBar_;
        }
        score_.endTick = TickOf(step);
        Finish();
        return true;
    }

private:
    // Odd steps are late by a share of a step. With 120 ticks per step and a swing of 0.25, step 2
    // stays at 240 while step 3 moves from 360 to 390.
    int TickOf(int step) const {
        int tick = step * stepTicks_;
        if (step % 2 == 1) tick += static_cast<int>(style_.swing * stepTicks_);
        return tick;
    }

    // Scales by the section's percentage and adds -4 to 4: velocity 96 at dynamic 80 gives 76,
    // then 72 to 80. Each call takes one number from the generator, so adding or dropping a note
    // changes the wobble of those that follow in the section.
    int Jitter(std::mt19937& rng, int velocity, int dynamic) const {
        const int wobble = static_cast<int>(rng() % 9) - 4;
        return std::clamp(velocity * dynamic / 100 + wobble, 1, 127);
    }

    // Both ends go through TickOf, so lengths follow the swing: at 120 ticks and swing 0.25, step
    // 0 lasts 150 ticks and step 1 lasts 90 before the gate shortens them.
    void AddNote(int channel, int step, int steps, int key, int velocity, double gate) {
        const int start = TickOf(step);
        const int end = TickOf(step + steps);
        const int length = std::max(1, static_cast<int>((end - start) * gate));
        score_.notes.push_back({start, length, channel, key, velocity});
    }

    // Inverts the 40 log10 volume curve: a trim of -6 dB multiplies by about 0.708, so 100 becomes
    // 71. The clamp keeps a boost inside the controller's range.
    int TrimmedVolume(int volume) const {
        return std::clamp(static_cast<int>(std::lround(volume * std::pow(10.0, style_.volumeTrim / 40.0))), 0, 127);
    }

    void Control(const Instrument& i) {
        using Kind = ScoreControl::Kind;
        // Everything is set at tick 0. Controllers 7, 10, 91 and 93 are the MIDI numbers for
        // volume, pan, reverb and chorus.
        score_.controls.push_back({0, i.channel, Kind::Program, i.program, 0});
        score_.controls.push_back({0, i.channel, Kind::Controller, 7, TrimmedVolume(i.volume)});
        score_.controls.push_back({0, i.channel, Kind::Controller, 10, i.pan});
        score_.controls.push_back({0, i.channel, Kind::Controller, 91, i.reverb});
        score_.controls.push_back({0, i.channel, Kind::Controller, 93, i.chorus});
    }

    void SetUpChannels() {
        Control(style_.melody);
        // The counter voice gets its settings only if some section uses it.
        if (std::any_of(style_.sections.begin(), style_.sections.end(), [](const Section& s) { return s.counter; }))
            Control(style_.counter);
        for (const HarmonyPart& h : style_.harmony) Control(h.instrument);
        Control(style_.bass);
        using Kind = ScoreControl::Kind;
        score_.controls.push_back({0, kDrumChannel, Kind::Controller, 7, TrimmedVolume(style_.drumVolume)});
        score_.controls.push_back({0, kDrumChannel, Kind::Controller, 91, style_.drumReverb});
    }

    // Span of the token at i: up to the next token that is not a hold.
    static int SpanAt(const std::string& tokens, std::size_t i) {
        // A rest also ends the span: in "n--." the note at 0 lasts 3 steps. Since bars are joined
        // first, a hold at the start of a bar lengthens the note from the bar before.
        std::size_t j = i + 1;
        while (j < tokens.size() && tokens[j] == '-') ++j;
        return static_cast<int>(j - i);
    }

    // The list must not be empty when count is above zero, because the bar index is taken modulo
    // its size; callers test for that.
    std::string Repeat(const std::vector<std::string>& bars, int count) const {
        std::string out;
        for (int b = 0; b < count; ++b) {
            std::string bar = Compact(bars[b % bars.size()]);
            // Short bars are filled with rests and long ones cut, so every bar starts at a
            // multiple of stepsPerBar_ and the string lines up with the per-step chords.
            bar.resize(stepsPerBar_, '.');
            out += bar;
        }
        return out;
    }

    bool PlaySection(int index, const std::vector<Chord>& chords, int bars, int firstStep, std::string& error) {
        const Section& section = style_.sections[index];
        // Including firstStep gives a returning section fresh velocity wobble, while its pitches
        // come from the separate generator in MakeMelody. The parts below share this generator, so
        // their order matters too.
        std::mt19937 rng(style_.seed * 7919u + static_cast<unsigned>(index) * 104729u + static_cast<unsigned>(firstStep));
        const int source = section.melodyOf >= 0 ? section.melodyOf : index;
        if (source >= static_cast<int>(style_.sections.size())) {
            error = "a section borrows the melody of a missing section";
            return false;
        }
        if (!style_.sections[source].melody.empty()) {
            // The line is fitted to the chords and bar count of whichever section asks for it
            // first; later users get the same keys.
            auto found = melodies_.find(source);
            if (found == melodies_.end()) found = melodies_.emplace(source, MakeMelody(source, chords, bars)).first;
            for (const StepNote& n : found->second) {
                // Notes are in step order, so a shorter section that borrows a longer melody can
                // stop at its first note past the end.
                if (n.step >= bars * stepsPerBar_) break;
                const int velocity = Jitter(rng, n.velocity, section.dynamic);
                AddNote(style_.melody.channel, firstStep + n.step, n.steps, n.key, velocity, style_.melodyGate);
                if (!section.counter) continue;
                // The second voice moves two degrees down the scale over this section's own chord,
                // so the third is major or minor as the harmony asks.
                const std::vector<int> scale = ScaleOver(style_.scale, style_.tonic, chords[n.step]);
                AddNote(style_.counter.channel, firstStep + n.step, n.steps, StepAlong(n.key, -2, scale),
                        std::max(1, velocity - 18), style_.melodyGate);
            }
        }
        // Patterns pair with the style's parts by index, so this test must come before the loop
        // reads style_.harmony[p].
        if (section.harmony.size() > style_.harmony.size()) {
            error = "a section has more harmony patterns than the style has parts";
            return false;
        }
        for (std::size_t p = 0; p < section.harmony.size(); ++p) {
            if (section.harmony[p].empty()) continue;
            PlayHarmony(style_.harmony[p], Repeat({section.harmony[p]}, bars), chords, firstStep, section.dynamic, rng);
        }
        if (!section.bass.empty()) PlayBass(Repeat({section.bass}, bars), chords, firstStep, section.dynamic, rng);
        PlayDrums(section, bars, firstStep, rng);
        return true;
    }

    // Picks a key for each onset of the rhythm in three stages: a move in scale degrees, a snap to
    // the chord on strong notes or phrase ends, then folding by octaves into the range. The seed
    // leaves out the section's place in the form.
    std::vector<StepNote> MakeMelody(int index, const std::vector<Chord>& chords, int bars) {
        const Section& section = style_.sections[index];
        std::mt19937 rng(style_.seed * 31u + static_cast<unsigned>(index) * 977u);
        const std::string tokens = Repeat(section.melody, bars);
        // A phrase is one pass through the rhythm bars: four bars of 16 steps make 64.
        const int phraseSteps = static_cast<int>(section.melody.size()) * stepsPerBar_;
        const int low = style_.melodyLow + 12 * section.melodyShift;
        const int high = style_.melodyHigh + 12 * section.melodyShift;
        const int centre = (low + high) / 2;

        std::vector<int> onsets;
        for (std::size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i] == 'n' || tokens[i] == 'N') onsets.push_back(static_cast<int>(i));

        std::map<int, int> motif;  // move by position within the phrase, reused in the first half of later phrases
        std::vector<StepNote> notes;
        // The first note starts from the chord tone nearest the middle of the range.
        int current = NearestInSet(centre, chords[0].PitchClasses());
        int previousMove = 0;
        for (std::size_t k = 0; k < onsets.size(); ++k) {
            const int step = onsets[k];
            const int within = step % phraseSteps;
            const bool laterPhrase = step >= phraseSteps;
            const Chord& chord = chords[step];
            const std::vector<int> scale = ScaleOver(style_.scale, style_.tonic, chord);
            const bool lastOfPhrase = k + 1 == onsets.size() || onsets[k + 1] / phraseSteps != step / phraseSteps;
            const bool lastOfSection = k + 1 == onsets.size();

            int move;
            // With 64-step phrases, the onset at step 68 sits at 4 within its phrase and repeats
            // the move first used at step 4. The second half draws new moves, so phrases start
            // alike and end differently.
            if (laterPhrase && within < phraseSteps / 2 && motif.count(within)) {
                move = motif[within];
            } else {
                move = NextMove(rng, current, centre, high - low, previousMove);
                if (!laterPhrase) motif[within] = move;
            }
            // A move of zero is still fitted to the scale, since the chord may have changed under
            // the held pitch.
            int key = k == 0 ? current : (move == 0 ? NearestInSet(current, scale) : StepAlong(current, move, scale));
            const int span = SpanAt(tokens, step);
            // A note is strong on a beat or when it lasts at least a beat. Weak notes may stay
            // outside the chord as passing tones.
            const bool strong = step % style_.stepsPerBeat == 0 || span >= style_.stepsPerBeat;
            if (strong) {
                key = NearestInSet(key, chord.PitchClasses(), move >= 0);
                // Snapping must not turn an intended step into a repeated note.
                if (key == current && move != 0) key = StepAlong(current, move > 0 ? 1 : -1, chord.PitchClasses());
            }
            if (lastOfSection) {
                // The section closes on the tonic if the final chord contains it, otherwise on
                // that chord's root. Searching from the previous key keeps the ending close by.
                key = NearestInSet(current, {chord.Contains(style_.tonic) ? style_.tonic : chord.root});
            } else if (lastOfPhrase) {
                key = NearestInSet(current, chord.PitchClasses());
            }
            while (key > high) key -= 12;
            while (key < low) key += 12;
            // Measured after snapping and folding, so this is in semitones while the motif holds
            // degrees. If 85 is folded under a top of 84 after a key of 83, the move is -10 and
            // the next note treats it as a leap.
            previousMove = key - current;
            current = key;
            // An accent on a downbeat gains both amounts: 96 becomes 116.
            int velocity = tokens[step] == 'N' ? style_.melodyVelocity + 12 : style_.melodyVelocity;
            if (step % stepsPerBar_ == 0) velocity += 8;  // lean on the downbeat
            notes.push_back({step, span, key, velocity});
        }
        return notes;
    }

    // A melodic step in scale degrees: mostly steps, some thirds, few leaps, drifting back to the
    // middle of the range, and turning back after a leap.
    static int NextMove(std::mt19937& rng, int current, int centre, int range, int previousMove) {
        // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1.
        const double roll = (rng() >> 8) / 16777216.0;
        // Shares are 12% repeat, 50% one degree, 25% two, 8% three and 5% four.
        int size = roll < 0.12 ? 0 : roll < 0.62 ? 1 : roll < 0.87 ? 2 : roll < 0.95 ? 3 : 4;
        // The chance of rising falls with height: with range 65 to 84 and centre 74, it is about
        // 0.03 at the top and 0.93 at the bottom.
        double up = 0.5 - 0.9 * (current - centre) / std::max(1, range);
        if (previousMove == 0 && size == 0) size = 1;
        // Five semitones or more counts as a leap; the next move is at most one degree and turns
        // back nine times in ten.
        if (std::abs(previousMove) >= 5) {
            up = previousMove > 0 ? 0.1 : 0.9;
            size = std::min(size, 1);
        }
        const double direction = (rng() >> 8) / 16777216.0;
        return direction < up ? size : -size;
    }

    void PlayHarmony(const HarmonyPart& part, const std::string& tokens, const std::vector<Chord>& chords,
                     int firstStep, int dynamic, std::mt19937& rng) {
        std::vector<int> voicing;
        const Chord* voiced = nullptr;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const char t = tokens[i];
            if (t == '-' || t == '.') continue;
            const Chord& chord = chords[i];
            // A chord struck again keeps its voicing; only a change of pitch classes asks for a
            // new one, with the previous voicing passed along.
            if (!voiced || voiced->PitchClasses() != chord.PitchClasses()) {
                voicing = VoiceChord(chord, part.centre, voicing);
                voiced = &chords[i];
            }
            int span = SpanAt(tokens, i);
            // Short chords are detached; long ones are tied into the next so a pad never breathes.
            double gate = span * 2 >= stepsPerBar_ ? 1.0 : 0.92;
            if (part.pedal) {
                std::size_t end = i + 1;
                while (end < tokens.size() && chords[end].PitchClasses() == chord.PitchClasses()) ++end;
                // The pedal lasts until the chord changes or the section ends. Where the same key
                // is struck again meanwhile, Finish cuts the earlier note.
                span = std::max(span, static_cast<int>(end - i));
                gate = 1.0;
            }
            const int velocity = t == 'X' ? part.velocity + 14 : part.velocity;
            if (t == 'x' || t == 'X') {
                for (int key : voicing)
                    AddNote(part.instrument.channel, firstStep + static_cast<int>(i), span, key,
                            Jitter(rng, velocity, dynamic), gate);
            } else if (t >= '0' && t <= '9') {
                // Digits past the voicing's size climb by octaves: with three tones, '4' is the
                // second tone 12 keys higher. The voicing must not be empty.
                const int d = t - '0';
                const int n = static_cast<int>(voicing.size());
                AddNote(part.instrument.channel, firstStep + static_cast<int>(i), span, voicing[d % n] + 12 * (d / n),
                        Jitter(rng, velocity, dynamic), gate);
            }
        }
    }

    int BassRoot(const Chord& chord) const {
        // Uses the chord's bass rather than its root, placed near bassCentre so the line stays in
        // one register.
        return NearestInSet(style_.bassCentre, {chord.bass}, false);
    }

    void PlayBass(const std::string& tokens, const std::vector<Chord>& chords, int firstStep, int dynamic,
                  std::mt19937& rng) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const char t = tokens[i];
            if (t == '-' || t == '.') continue;
            const Chord& chord = chords[i];
            const int root = BassRoot(chord);
            int key = root;
            switch (t) {
            // The fifth drops an octave when it lies too high: with centre 40 and root 43, 50
            // exceeds 48 and becomes 38.
            case 'F': key = root + 7 - (root + 7 > style_.bassCentre + 8 ? 12 : 0); break;
            case 'O': key = root + 12; break;
            case 'T': key = root + (chord.intervals.size() > 1 ? chord.intervals[1] : 4); break;
            case 'A': {
                std::size_t next = i + 1;
                while (next < tokens.size() && chords[next].PitchClasses() == chord.PitchClasses()) ++next;
                // When no later chord is left, the section's first chord serves as the target, as
                // if the section were repeated.
                const int target = BassRoot(next < chords.size() ? chords[next] : chords[0]);
                // Lands a semitone short of the target, on the side of the current root: from 40
                // towards 45 it plays 44. If the bass does not change, it plays the fifth below
                // instead.
                key = target == root ? root + 7 - 12 : (target > root ? target - 1 : target + 1);
                break;
            }
            default: break;
            }
            // Full strength needs a capital letter on a beat; other notes are 10 softer.
            const int velocity = std::isupper(static_cast<unsigned char>(t)) && i % style_.stepsPerBeat == 0
                                     ? style_.bassVelocity
                                     : style_.bassVelocity - 10;
            AddNote(style_.bass.channel, firstStep + static_cast<int>(i), SpanAt(tokens, i), key,
                    Jitter(rng, velocity, dynamic), style_.bassGate);
        }
    }

    void PlayDrums(const Section& section, int bars, int firstStep, std::mt19937& rng) {
        for (int bar = 0; bar < bars; ++bar) {
            // The fill replaces all the drum lines in the last bar, so a one-bar section with a
            // fill plays only the fill.
            const auto& lines = bar == bars - 1 && !section.fill.empty() ? section.fill : section.drums;
            for (const auto& [key, pattern] : lines) {
                const std::string tokens = Compact(pattern);
                // Steps beyond a short pattern stay silent and characters beyond the bar are
                // ignored.
                for (int i = 0; i < stepsPerBar_ && i < static_cast<int>(tokens.size()); ++i) {
                    const char t = tokens[i];
                    const int velocity = t == 'X' ? 112 : t == 'x' ? 88 : t == 'o' ? 58 : 0;
                    if (velocity == 0) continue;
                    AddNote(kDrumChannel, firstStep + bar * stepsPerBar_ + i, 1, key,
                            Jitter(rng, velocity, section.dynamic), 1.0);
                }
            }
        }
        if (section.crash) AddNote(kDrumChannel, firstStep, 1, kCrashCymbal, 100 * section.dynamic / 100, 1.0);
    }

    // The piece that plays once ends on a held tonic chord.
    void PlayClosing(int firstStep) {
        // The third scale degree decides the closing chord: four semitones above the tonic is
        // major, anything else ends in minor.
        const bool major = style_.scale.size() > 2 && style_.scale[2] == 4;
        Chord tonic;
        tonic.root = tonic.bass = style_.tonic;
        tonic.intervals = major ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
        const int steps = style_.closingBars * stepsPerBar_;
        // Each part is voiced without a previous chord, so the ending does not depend on the last
        // section.
        std::vector<int> none;
        for (const HarmonyPart& part : style_.harmony)
            for (int key : VoiceChord(tonic, part.centre, none))
                AddNote(part.instrument.channel, firstStep, steps, key, part.velocity * 80 / 100, 1.0);
        AddNote(style_.bass.channel, firstStep, steps, BassRoot(tonic), style_.bassVelocity * 80 / 100, 1.0);
        const int top = NearestInSet((style_.melodyLow + style_.melodyHigh) / 2, {style_.tonic});
        AddNote(style_.melody.channel, firstStep, steps, top, style_.melodyVelocity * 80 / 100, 1.0);
    }

    // Keeps every note inside MIDI ranges, stops a repeated key before it sounds again, and
    // cuts notes at the end of a loop so nothing rings past the bar line.
    void Finish() {
        auto& notes = score_.notes;
        // Puts successive soundings of one key on one channel side by side, so the next loop needs
        // to compare only neighbours.
        std::stable_sort(notes.begin(), notes.end(), [](const ScoreNote& a, const ScoreNote& b) {
            if (a.channel != b.channel) return a.channel < b.channel;
            if (a.key != b.key) return a.key < b.key;
            return a.tick < b.tick;
        });
        for (std::size_t i = 0; i + 1 < notes.size(); ++i) {
            ScoreNote& a = notes[i];
            const ScoreNote& b = notes[i + 1];
            // A note of 240 ticks at tick 0 is cut to 120 if its key returns at 120. Two at the
            // same tick leave the first with length 0, to be erased below.
            if (a.channel == b.channel && a.key == b.key && a.tick + a.length > b.tick) a.length = b.tick - a.tick;
        }
        for (ScoreNote& n : notes) {
            if (score_.loops) n.length = std::min(n.length, score_.endTick - n.tick);
            n.velocity = std::clamp(n.velocity, 1, 127);
        }
        notes.erase(std::remove_if(notes.begin(), notes.end(),
                                   [](const ScoreNote& n) { return n.length <= 0 || n.key < 0 || n.key > 127; }),
                    notes.end());
        // Back to time order; the stable sort keeps notes at the same tick ordered by channel and
        // key.
        std::stable_sort(notes.begin(), notes.end(),
                         [](const ScoreNote& a, const ScoreNote& b) { return a.tick < b.tick; });
    }

    // Both are references, so the caller's style and score must outlive this object.
    const TuneStyle& style_;
    Score& score_;
    int stepsPerBar_;
    int stepTicks_ = 0;
    // Finished melodies by the index of the section that owns the rhythm, not the one playing it.
    std::map<int, std::vector<StepNote>> melodies_;
};

}  // namespace

bool Compose(const TuneStyle& style, Score& score, std::string& error) {
    // Steps per beat must divide 480: 3 and 5 pass, 7 is refused. Positive values also protect the
    // divisions in Run. A refusal here leaves the score untouched.
    if (style.bpm <= 0 || style.beatsPerBar <= 0 || style.stepsPerBeat <= 0 || 480 % style.stepsPerBeat != 0) {
        error = "tempo or metre out of range";
        return false;
    }
    return Composer(style, score).Run(error);
}

}  // namespace assetgen
