#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "score.h"

namespace assetgen {

// A General MIDI instrument on its channel with its mixer settings.
struct Instrument {
    int channel = 0;
    int program = 0;
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
};

// A chordal part (block chords, arpeggios, pads, ostinatos) played from one-bar patterns:
// 'x' full chord, 'X' accented chord, '0'..'7' one voicing tone (counting up through octaves),
// '-' hold, '.' rest. Spaces are ignored.
struct HarmonyPart {
    Instrument instrument;
    int centre = 60;      // the voicing stays near this key
    int velocity = 70;
    bool pedal = false;   // notes ring until the chord changes
};

// One passage of the piece. An empty pattern keeps that part silent in the passage.
struct Section {
    std::string chords;                        // "C | Am | F G | C"
    std::vector<std::string> melody;           // one-bar rhythms, cycled: 'n' note, 'N' accent, '-' hold, '.' rest
    std::vector<std::string> harmony;          // one pattern per HarmonyPart of the style
    std::string bass;                          // 'R' root, 'F' fifth, 'O' octave, 'T' third, 'A' approach, '-', '.'
    std::vector<std::pair<int, std::string>> drums;  // drum key and its bar pattern: 'X' 'x' 'o' '.'
    std::vector<std::pair<int, std::string>> fill;   // replaces the drums in the passage's last bar
    int dynamic = 100;                         // percent applied to every velocity
    int melodyShift = 0;                       // octaves
    int melodyOf = -1;                         // sing the melody of that section instead of a new one
    bool counter = false;                      // second voice a third below the melody
    bool crash = false;                        // cymbal on the first beat
};

struct TuneStyle {
    std::string title;
    int bpm = 120;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    double swing = 0;  // delay of every second step, as a fraction of a step
    int tonic = 0;     // pitch class of the key
    std::vector<int> scale{0, 2, 4, 5, 7, 9, 11};
    Instrument melody;
    Instrument counter;
    int melodyLow = 65, melodyHigh = 84;
    int melodyVelocity = 96;
    double melodyGate = 0.95;  // share of each note's span that sounds
    std::vector<HarmonyPart> harmony;
    Instrument bass;
    int bassCentre = 40;
    int bassVelocity = 92;
    double bassGate = 0.9;
    int drumVolume = 100;
    int drumReverb = 30;
    std::vector<Section> sections;
    std::vector<int> form;  // order of the sections
    std::uint32_t seed = 1;
    bool loops = true;
    int closingBars = 0;  // for a piece played once: bars of final tonic chord after the form
    // Decibels added to every channel's volume: a tune stored as MIDI is rendered by the game,
    // so its level is set here (the synthesiser's volume curve makes dB = 40 log10 of the ratio).
    double volumeTrim = 0;
};

// Turns a style into a score. Melodies are made once per section from seeded motifs, so a
// section that comes back sounds the same; loops end exactly on the last bar line.
bool Compose(const TuneStyle& style, Score& score, std::string& error);

}  // namespace assetgen
