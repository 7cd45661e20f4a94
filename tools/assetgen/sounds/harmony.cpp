/*
 * Parses chord names and does the pitch arithmetic built on them, counting in semitones and
 * comparing pitches modulo 12. ParseProgression passes each name to ParseChord and spreads the
 * results over the steps of a bar. A chord can then go to ScaleOver for a set of pitch classes,
 * the kind of set NearestInSet and StepAlong search, or to VoiceChord for actual pitches. No state
 * is kept between calls; the caller hands VoiceChord the previous voicing.
 */
#include "harmony.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace assetgen {
namespace {

// The remainder of a negative number is negative in C++, so 12 is added before the second one: -1
// becomes 11.
int Mod12(int v) { return ((v % 12) + 12) % 12; }

// Reads a capital letter and at most one accidental, moving at past them so the caller can parse
// what follows. "Cb" gives 0 - 1, wrapped to 11. On failure at stays where it was.
bool ParseNoteName(const std::string& text, std::size_t& at, int& pitchClass) {
    static const std::map<char, int> letters = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
    if (at >= text.size() || !letters.count(text[at])) return false;
    pitchClass = letters.at(text[at++]);
    if (at < text.size() && text[at] == '#') pitchClass += 1, ++at;
    else if (at < text.size() && text[at] == 'b') pitchClass -= 1, ++at;
    pitchClass = Mod12(pitchClass);
    return true;
}

}  // namespace

// Both sides are reduced, so the 14 of "add9" matches the tone 2 above the root. The bass is not
// consulted: "C/D" does not contain D.
bool Chord::Contains(int pitchClass) const {
    for (int i : intervals)
        if (Mod12(root + i) == Mod12(pitchClass)) return true;
    return false;
}

// The order is by pitch class, not from the root up: Am gives 0, 4, 9.
std::vector<int> Chord::PitchClasses() const {
    std::vector<int> out;
    for (int i : intervals) out.push_back(Mod12(root + i));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The text between the root and any slash must match a table key exactly. "F#m7b5" splits into
// root 6 and quality "m7b5". chord is assigned only when the whole name parses.
bool ParseChord(const std::string& name, Chord& chord) {
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},    {"maj7", {0, 4, 7, 11}},  {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},   {"m7b5", {0, 3, 6, 10}},  {"aug", {0, 4, 8}},
        {"sus4", {0, 5, 7}},      {"sus2", {0, 2, 7}},      {"add9", {0, 4, 7, 14}},
        {"6", {0, 4, 7, 9}},      {"m6", {0, 3, 7, 9}},     {"9", {0, 4, 7, 10, 14}},
        {"madd9", {0, 3, 7, 14}}, {"7sus4", {0, 5, 7, 10}}, {"mmaj7", {0, 3, 7, 11}},
    };
    std::size_t at = 0;
    Chord parsed;
    if (!ParseNoteName(name, at, parsed.root)) return false;
    const std::size_t slash = name.find('/', at);
    const std::string quality = name.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    const auto found = qualities.find(quality);
    if (found == qualities.end()) return false;
    parsed.intervals = found->second;
    parsed.bass = parsed.root;
    if (slash != std::string::npos) {
        std::size_t bassAt = slash + 1;
        // The second test rejects text left over after the bass note, as in "C/Em".
        if (!ParseNoteName(name, bassAt, parsed.bass) || bassAt != name.size()) return false;
    }
    chord = parsed;
    return true;
}

bool ParseProgression(const std::string& text, int stepsPerBar, std::vector<Chord>& perStep, int& bars,
                      std::string& error) {
    perStep.clear();
    bars = 0;
    std::stringstream barStream(text);
    std::string bar;
    while (std::getline(barStream, bar, '|')) {
        std::stringstream chordStream(bar);
        std::vector<Chord> chords;
        std::string name;
        while (chordStream >> name) {
            Chord chord;
            if (!ParseChord(name, chord)) {
                error = "unknown chord \"" + name + "\"";
                return false;
            }
            chords.push_back(chord);
        }
        // With 16 steps, two chords get 8 each, while three are refused because 16 % 3 is 1.
        // Testing for an empty bar first avoids a remainder by zero.
        if (chords.empty() || stepsPerBar % static_cast<int>(chords.size()) != 0) {
            error = "bar \"" + bar + "\" cannot be divided evenly";
            return false;
        }
        const int share = stepsPerBar / static_cast<int>(chords.size());
        for (const Chord& c : chords) perStep.insert(perStep.end(), share, c);
        ++bars;
    }
    return bars > 0;
}

// Over C in C major this gives 0, 2, 4, 7, 9, 11: F is dropped for lying a semitone above E, but B
// stays because the C above it belongs to the key. Chord tones are kept even when outside the key.
std::vector<int> ScaleOver(const std::vector<int>& scale, int tonic, const Chord& chord) {
    std::vector<int> base;
    for (int degree : scale) base.push_back(Mod12(tonic + degree));
    auto has = [](const std::vector<int>& set, int pc) { return std::find(set.begin(), set.end(), Mod12(pc)) != set.end(); };
    std::vector<int> out;
    for (int pc = 0; pc < 12; ++pc) {
        if (chord.Contains(pc)) {
            out.push_back(pc);
            continue;
        }
        if (!has(base, pc)) continue;
        // A semitone above a chord tone grinds against it; so does a semitone below a chord
        // tone that the key does not own (G under the G# of E7 in A minor).
        if (chord.Contains(pc - 1)) continue;
        if (chord.Contains(pc + 1) && !has(base, pc + 1)) continue;
        out.push_back(pc);
    }
    return out;
}

// Searches outward from the key, which is returned itself if it is in the set. From 61 with the
// set {0, 2}, preferUp gives 62, otherwise 60. An empty set returns the key unchanged.
int NearestInSet(int key, const std::vector<int>& pitchClasses, bool preferUp) {
    for (int distance = 0; distance < 12; ++distance) {
        const int first = preferUp ? key + distance : key - distance;
        const int second = preferUp ? key - distance : key + distance;
        if (std::find(pitchClasses.begin(), pitchClasses.end(), Mod12(first)) != pitchClasses.end()) return first;
        if (std::find(pitchClasses.begin(), pitchClasses.end(), Mod12(second)) != pitchClasses.end()) return second;
    }
    return key;
}

// Snaps the key into the set first, then counts only members it passes: from 60, two steps along
// {0, 4, 7} reach 67. Zero steps return the snapped pitch. The set must not be empty when steps is
// nonzero, since the loop ends only by meeting members.
int StepAlong(int key, int steps, const std::vector<int>& pitchClasses) {
    int at = NearestInSet(key, pitchClasses);
    const int direction = steps > 0 ? 1 : -1;
    for (int moved = 0; moved != steps;) {
        at += direction;
        if (std::find(pitchClasses.begin(), pitchClasses.end(), Mod12(at)) != pitchClasses.end()) moved += direction;
    }
    return at;
}

// Tries each chord tone as the lowest note in three octaves and keeps the cheapest voicing, the
// earlier one on a tie. For C near 60 with no previous voicing, 55, 60, 64 wins: its middle is 59,
// costing 2, against 6 for 60, 64, 67. The chord's bass field plays no part.
std::vector<int> VoiceChord(const Chord& chord, int centre, const std::vector<int>& previous) {
    const std::vector<int> tones = chord.PitchClasses();
    std::vector<int> best;
    int bestCost = 1 << 30;
    for (std::size_t rotation = 0; rotation < tones.size(); ++rotation) {
        for (int octave = -1; octave <= 1; ++octave) {
            std::vector<int> voicing;
            int base = (centre / 12 + octave) * 12 + tones[rotation];
            voicing.push_back(base);
            for (std::size_t i = 1; i < tones.size(); ++i) {
                // Each further tone is raised by octaves until it lies above the last: from base
                // 64, C major stacks as 64, 67, 72.
                int next = (base / 12) * 12 + tones[(rotation + i) % tones.size()];
                while (next <= voicing.back()) next += 12;
                voicing.push_back(next);
            }
            const int middle = (voicing.front() + voicing.back()) / 2;
            int cost = std::abs(middle - centre) * 2;
            // Movement is compared voice by voice, so it counts only when both voicings have the
            // same number of notes.
            if (previous.size() == voicing.size())
                for (std::size_t i = 0; i < voicing.size(); ++i) cost += std::abs(voicing[i] - previous[i]);
            if (cost < bestCost) {
                bestCost = cost;
                best = voicing;
            }
        }
    }
    return best;
}

}  // namespace assetgen
