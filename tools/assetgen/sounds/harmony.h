#pragma once
#include <string>
#include <vector>

namespace assetgen {

// A chord: root pitch class (0 = C) and the intervals above it; bass is the pitch class under it.
struct Chord {
    int root = 0;
    int bass = 0;
    std::vector<int> intervals;

    bool Contains(int pitchClass) const;
    std::vector<int> PitchClasses() const;
};

// Reads chord names such as "C", "Am7", "F#m7b5", "Bbmaj7", "Gsus4", "C/E".
bool ParseChord(const std::string& name, Chord& chord);

// Splits a progression: bars separated by '|', the chords of a bar by spaces, each taking an
// equal share of the bar. Returns one chord per step of every bar.
bool ParseProgression(const std::string& text, int stepsPerBar, std::vector<Chord>& perStep, int& bars,
                      std::string& error);

// The pitch classes (0..11, ascending) a melody may use over a chord: the chord tones plus the
// key's other tones that do not clash with them (so E7 in A minor sings G#, never G).
std::vector<int> ScaleOver(const std::vector<int>& scale, int tonic, const Chord& chord);

// The pitch in the set (given as pitch classes) nearest to the key; ties go up when preferUp.
int NearestInSet(int key, const std::vector<int>& pitchClasses, bool preferUp = true);

// Moves a pitch by a number of steps along a set of pitch classes.
int StepAlong(int key, int steps, const std::vector<int>& pitchClasses);

// Close-position voicing of a chord near centre, chosen to move least from the previous one.
std::vector<int> VoiceChord(const Chord& chord, int centre, const std::vector<int>& previous);

}  // namespace assetgen
