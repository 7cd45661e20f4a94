// Rules of the tune composer that the generated music depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "sounds/composer.h"
#include "sounds/harmony.h"
#include "sounds/midi_file.h"
#include "sounds/tunes.h"

namespace {

using namespace assetgen;

// Pins down the composer's music theory with worked tables, then runs Compose on the recipes from
// TuneRecipes() and checks the shape of the score, and finally checks the bytes WriteMidiFile
// emits. Chords feed the later tests: ParseChord turns a name into pitch classes (0 = C to 11 =
// B), and ScaleOver uses the parsed chord to choose melody notes. The tests share no mutable
// state, so their order is free.
struct ChordCase {
    const char* name;
    bool valid;
    int root;
    int bass;
    std::vector<int> intervals;
};

class ChordNames : public testing::TestWithParam<ChordCase> {};

TEST_P(ChordNames, ParseToRootBassAndIntervals) {
    const ChordCase& c = GetParam();
    Chord chord;
    ASSERT_EQ(ParseChord(c.name, chord), c.valid) << c.name;
    // A rejected name ends here, so the zeros in invalid rows are fillers that are never compared.
    if (!c.valid) return;
    EXPECT_EQ(chord.root, c.root);
    EXPECT_EQ(chord.bass, c.bass);
    EXPECT_EQ(chord.intervals, c.intervals);
}

// Intervals count semitones from the root, not from the bass: Bb/D has root 10 and bass 2, yet
// keeps {0, 4, 7}. Cb wraps below C to 11.
INSTANTIATE_TEST_SUITE_P(
    Table, ChordNames,
    testing::Values(ChordCase{"C", true, 0, 0, {0, 4, 7}}, ChordCase{"Am7", true, 9, 9, {0, 3, 7, 10}},
                    ChordCase{"F#m7b5", true, 6, 6, {0, 3, 6, 10}}, ChordCase{"Bb/D", true, 10, 2, {0, 4, 7}},
                    ChordCase{"Cb", true, 11, 11, {0, 4, 7}}, ChordCase{"C7sus4", true, 0, 0, {0, 5, 7, 10}},
                    ChordCase{"H", false, 0, 0, {}}, ChordCase{"Cmaj9", false, 0, 0, {}},
                    ChordCase{"C/", false, 0, 0, {}}, ChordCase{"C/Ex", false, 0, 0, {}},
                    ChordCase{"", false, 0, 0, {}}));

TEST(Progression, GivesEachChordAnEqualShareOfItsBar) {
    std::vector<Chord> steps;
    int bars = 0;
    std::string error;
    ASSERT_TRUE(ParseProgression("C | F G", 8, steps, bars, error)) << error;
    ASSERT_EQ(steps.size(), 16u);
    EXPECT_EQ(bars, 2);
    // With 8 steps to a bar, C fills steps 0-7, F 8-11 and G 12-15; the indices checked are the
    // edges of those spans.
    EXPECT_EQ(steps[7].root, 0);
    EXPECT_EQ(steps[11].root, 5);
    EXPECT_EQ(steps[12].root, 7);
    EXPECT_FALSE(ParseProgression("C F G", 8, steps, bars, error)) << "three chords cannot share eight steps";
    EXPECT_FALSE(ParseProgression("C | Q", 8, steps, bars, error));
}

struct ScaleCase {
    const char* what;
    std::vector<int> scale;
    int tonic;
    const char* chord;
    std::vector<int> expected;
};

class MelodyScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(MelodyScale, KeepsChordTonesAndDropsClashes) {
    const ScaleCase& c = GetParam();
    Chord chord;
    ASSERT_TRUE(ParseChord(c.chord, chord));
    EXPECT_EQ(ScaleOver(c.scale, c.tonic, chord), c.expected) << c.what;
}

// Semitones above the tonic, whereas the expected sets below are absolute pitch classes in
// ascending order: offset 3 of the minor scale on A (9) becomes 12, which wraps to C (0).
const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kHarmonicMinor{0, 2, 3, 5, 7, 8, 11};

// In these rows a chord tone outside the scale displaces its semitone neighbours, as G# (8)
// removes G and A. A scale note a semitone above a chord tone goes too, but B stays below C in the
// first row.
INSTANTIATE_TEST_SUITE_P(
    Table, MelodyScale,
    testing::Values(ScaleCase{"F over C major is dropped", kMajor, 0, "C", {0, 2, 4, 7, 9, 11}},
                    ScaleCase{"E7 in A minor sings G# and drops G, A, C and F", kMinor, 9, "E7", {2, 4, 8, 11}},
                    ScaleCase{"Eb in D harmonic minor loses D and E", kHarmonicMinor, 2, "Eb", {1, 3, 5, 7, 9, 10}}));

TEST(StepAlong, CountsStepsInTheSetAcrossOctaves) {
    const std::vector<int> cMajor{0, 2, 4, 5, 7, 9, 11};
    // The start is not counted: 64 moves to 65, then 67.
    EXPECT_EQ(StepAlong(64, 2, cMajor), 67);
    EXPECT_EQ(StepAlong(60, -1, cMajor), 59);
    EXPECT_EQ(StepAlong(71, 1, cMajor), 72);
    EXPECT_EQ(StepAlong(61, 0, cMajor), 62) << "a pitch off the set first snaps to it";
}

class EveryTune : public testing::TestWithParam<TuneRecipe> {};

// Every part of a tune lies inside its piece: it starts on the first tick, a loop lets every
// note go by its last bar line (nothing to cut off when it restarts), and it has melody,
// harmony, bass and drums.
TEST_P(EveryTune, ComposesAPieceThatFitsItsBars) {
    const TuneStyle style = GetParam().style();
    Score score;
    std::string error;
    ASSERT_TRUE(Compose(style, score, error)) << error;
    ASSERT_FALSE(score.notes.empty());
    EXPECT_EQ(score.endTick % score.TicksPerBar(), 0);
    EXPECT_EQ(std::min_element(score.notes.begin(), score.notes.end(),
                               [](const ScoreNote& a, const ScoreNote& b) { return a.tick < b.tick; })->tick,
              0);
    // Indexed by zero-based MIDI channel, where 9 is the drum channel. Parts sharing a channel
    // would have their notes counted together.
    std::vector<int> notesPerChannel(16, 0);
    for (const ScoreNote& n : score.notes) {
        ++notesPerChannel[n.channel];
        EXPECT_GT(n.length, 0);
        if (score.loops) {
            EXPECT_LE(n.tick + n.length, score.endTick);
        }
    }
    EXPECT_GT(notesPerChannel[style.melody.channel], 32);
    EXPECT_GT(notesPerChannel[style.bass.channel], 16);
    EXPECT_GT(notesPerChannel[9], 16);
    for (const HarmonyPart& part : style.harmony) EXPECT_GT(notesPerChannel[part.instrument.channel], 8);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryTune, testing::ValuesIn(TuneRecipes()), [](const auto& info) {
    std::string out;
    // GoogleTest accepts only letters, digits and underscores here; the cast keeps isalnum defined
    // for negative char values.
    for (char c : info.param.name) out.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return out;
});

TEST(MidiWriter, EncodesDeltaTimesAsVariableLengthQuantities) {
    Score score;
    score.division = 96;
    score.endTick = 0x4000;
    // Starts at tick 128 and ends exactly on endTick, so the end-of-track event follows with a
    // delta of 0.
    score.notes.push_back({0x80, 0x4000 - 0x80, 0, 60, 100});
    const auto bytes = WriteMidiFile(score, 0);
    const std::vector<std::uint8_t> noteOn{0x81, 0x00, 0x90, 60, 100};                // 0x80 ticks in
    // Seven bits go in each byte, high group first, with the top bit set on all but the last:
    // 0x3F80 is 0x7F then 0, giving FF 00.
    const std::vector<std::uint8_t> noteOff{0xFF, 0x00, 0x80, 60, 64, 0x00, 0xFF, 0x2F, 0x00};  // 0x3F80 later
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), noteOn.begin(), noteOn.end()), bytes.end());
    ASSERT_GE(bytes.size(), noteOff.size());
    EXPECT_TRUE(std::equal(noteOff.begin(), noteOff.end(), bytes.end() - noteOff.size()));
}

}  // namespace
