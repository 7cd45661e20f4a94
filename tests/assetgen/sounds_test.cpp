// Checks the sounds assetgen wrote (twice, into two folders, before these tests run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "sound_probe.h"

namespace {

using soundtest::Decibels;
using soundtest::Peak;
using soundtest::ProbeSound;
using soundtest::ReadInvertedFile;
using soundtest::RenderMidi;
using soundtest::Rms;
using soundtest::SoundProbe;

constexpr long long kStreamThreshold = 1048576;

const std::vector<std::string> kEffects = {"E_1",     "E_2",      "E_3",       "Note1",   "Note2",
                                           "Note3",   "star",     "Atacked",   "EDestroy", "MAtacked",
                                           "Destroyed", "barrier", "barrieratacked", "GetVit", "open"};

struct Tune {
    const char* name;
    bool loops;
};

const std::vector<Tune> kTunes = {{"Opng", true},   {"On the Ground", false}, {"MerryGoRound", true},
                                  {"ant", true},    {"rain", true},           {"Space", true},
                                  {"NoTime", true}, {"Hi", true},             {"Hello", true},
                                  {"Regend", true}};

void PrintTo(const Tune& tune, std::ostream* out) { *out << tune.name; }

std::string PathIn(const char* dir, const std::string& name) { return std::string(dir) + "/" + name + ".sts"; }

SoundProbe Probe(const std::string& name) {
    bool ok = false;
    const auto bytes = ReadInvertedFile(PathIn(TESS_SOUNDS_DIR, name), ok);
    SoundProbe probe = ProbeSound(bytes);
    if (!ok) probe.error = "missing";
    return probe;
}

std::vector<std::string> AllNames() {
    std::vector<std::string> names = kEffects;
    for (const Tune& t : kTunes) names.push_back(t.name);
    return names;
}

std::string TestName(const std::string& name) {
    std::string out;
    for (char c : name) out.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return out;
}

class EverySound : public testing::TestWithParam<std::string> {};

TEST_P(EverySound, IsAWellFormedMidiWaveOrOggFile) {
    const SoundProbe probe = Probe(GetParam());
    ASSERT_NE(probe.kind, SoundProbe::Kind::Unknown) << probe.error;
    EXPECT_EQ(probe.error, "");
    if (probe.kind != SoundProbe::Kind::Midi) {
        EXPECT_TRUE(probe.rate == 22050 || probe.rate == 44100) << probe.rate;
        EXPECT_FALSE(probe.samples.empty());
    }
}

TEST_P(EverySound, IsIdenticalInTheSecondRun) {
    bool okFirst = false, okSecond = false;
    const auto first = ReadInvertedFile(PathIn(TESS_SOUNDS_DIR, GetParam()), okFirst);
    const auto second = ReadInvertedFile(PathIn(TESS_SOUNDS_DIR_AGAIN, GetParam()), okSecond);
    ASSERT_TRUE(okFirst && okSecond);
    EXPECT_TRUE(first == second) << "sizes " << first.size() << " and " << second.size();
}

INSTANTIATE_TEST_SUITE_P(Generated, EverySound, testing::ValuesIn(AllNames()),
                         [](const auto& info) { return TestName(info.param); });

class Effect : public testing::TestWithParam<std::string> {};

// An effect answers a button or a hit at once: short, clearly audible from its first moment.
TEST_P(Effect, IsShortAudibleAndStartsAtOnce) {
    const SoundProbe probe = Probe(GetParam());
    ASSERT_EQ(probe.error, "");
    ASSERT_NE(probe.kind, SoundProbe::Kind::Midi);
    EXPECT_GE(probe.Seconds(), 0.09);
    EXPECT_LE(probe.Seconds(), 1.5);
    EXPECT_GT(Rms(probe, 0, probe.samples.size()), 0.05);
    EXPECT_GT(Rms(probe, 0, static_cast<std::size_t>(probe.rate / 50)), 0.01) << "silent start";
    EXPECT_LT(probe.declaredSize, kStreamThreshold);
}

INSTANTIATE_TEST_SUITE_P(Generated, Effect, testing::ValuesIn(kEffects),
                         [](const auto& info) { return TestName(info.param); });

class TuneFile : public testing::TestWithParam<Tune> {};

TEST_P(TuneFile, IsAPieceOfSensibleLength) {
    const SoundProbe probe = Probe(GetParam().name);
    ASSERT_EQ(probe.error, "");
    EXPECT_GE(probe.Seconds(), 20.0);
    EXPECT_LE(probe.Seconds(), 150.0);
}

// A MIDI tune starts sounding on its first tick, uses melody, harmony, bass and the drum channel,
// and lets every note go by its last bar line, where the track ends.
void ExpectCleanMidi(const SoundProbe& probe) {
    EXPECT_EQ(probe.firstNoteTick, 0);
    EXPECT_LE(probe.lastNoteOffTick, probe.endTick);
    EXPECT_EQ(probe.endTick % (static_cast<long long>(probe.division) * probe.beatsPerBar), 0);
    EXPECT_GE(probe.channelsUsed.size(), 4u);
    EXPECT_NE(std::find(probe.channelsUsed.begin(), probe.channelsUsed.end(), 9), probe.channelsUsed.end());
}

// A rendered tune stays clear of clipping and has no silence at its start; a loop is still
// playing at its end too (a gap before the restart shows as a drop far below the tune's level).
void ExpectCleanPcm(const SoundProbe& probe, bool loops) {
    const auto clipped = std::count_if(probe.samples.begin(), probe.samples.end(),
                                       [](float s) { return std::fabs(s) >= 0.999f; });
    EXPECT_LT(static_cast<double>(clipped) / static_cast<double>(probe.samples.size()), 0.0001);
    const std::size_t frames = probe.samples.size() / static_cast<std::size_t>(probe.channels);
    const std::size_t window = static_cast<std::size_t>(probe.rate / 10);
    const double level = Rms(probe, 0, frames);
    EXPECT_GT(level, 0.05);
    EXPECT_GT(Rms(probe, 0, window), level / 10) << "silent start";
    if (loops) {
        EXPECT_GT(Rms(probe, frames - window, window), level / 10) << "silent end";
    }
}

TEST_P(TuneFile, StartsAtOnceAndEndsCleanly) {
    const SoundProbe probe = Probe(GetParam().name);
    ASSERT_EQ(probe.error, "");
    if (probe.kind == SoundProbe::Kind::Midi) {
        ExpectCleanMidi(probe);
    } else {
        ExpectCleanPcm(probe, GetParam().loops);
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, TuneFile, testing::ValuesIn(kTunes),
                         [](const auto& info) { return TestName(info.param.name); });

// What the game plays of a tune, from the generated file: a MIDI tune rendered the way the game
// renders it (rendering takes seconds, so each tune is made once for all the tests).
const SoundProbe& PlayedTune(const Tune& tune) {
    static std::map<std::string, SoundProbe> played;
    const auto found = played.find(tune.name);
    if (found != played.end()) return found->second;
    SoundProbe probe = Probe(tune.name);
    if (probe.error.empty() && probe.kind == SoundProbe::Kind::Midi) {
        bool ok = false;
        std::string error;
        if (!RenderMidi(ReadInvertedFile(PathIn(TESS_SOUNDS_DIR, tune.name), ok), tune.loops, probe, error))
            probe.error = "not rendered: " + error;
    }
    return played.emplace(tune.name, std::move(probe)).first->second;
}

double TuneDecibels(const Tune& tune) {
    const SoundProbe& probe = PlayedTune(tune);
    return Decibels(Rms(probe, 0, probe.samples.size()));
}

// Headroom: the mixer sums a tune and any number of effects, so no tune comes near full scale.
constexpr double kTunePeakDecibels = -3.0;
// A change of scene must not jump in level: every tune sits within this of every other.
constexpr double kTuneSpreadDecibels = 4.0;

TEST_P(TuneFile, PeaksBelowFullScaleWithHeadroomAsTheGamePlaysIt) {
    const SoundProbe& probe = PlayedTune(GetParam());
    ASSERT_EQ(probe.error, "");
    ASSERT_FALSE(probe.samples.empty());
    EXPECT_LE(Decibels(Peak(probe)), kTunePeakDecibels);
}

TEST(SoundSet, EveryTuneIsWithinFourDecibelsOfEveryOther) {
    double quietest = 0, loudest = -1000;
    std::string levels;
    for (const Tune& tune : kTunes) {
        ASSERT_EQ(PlayedTune(tune).error, "") << tune.name;
        const double level = TuneDecibels(tune);
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
        levels += std::string(tune.name) + " " + std::to_string(level) + " dB; ";
    }
    EXPECT_LE(loudest - quietest, kTuneSpreadDecibels) << levels;
}

// The town's windows sound the button effects over the town and shop tunes; everything else
// sounds in the areas, over their tunes. Each effect's level (RMS over its length, as a tune's
// over its own) is at or below that of the quietest tune it plays over. One test for them all:
// it renders each MIDI tune once.
const std::vector<std::string> kTownEffects = {"E_1", "E_2", "E_3"};
const std::vector<std::string> kTownTunes = {"Hi", "Hello"};
const std::vector<std::string> kAreaTunes = {"MerryGoRound", "ant", "rain", "Space", "NoTime", "Regend"};

bool Among(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(SoundSet, EveryEffectIsNoLouderThanTheTunesItPlaysOver) {
    for (const std::string& name : kEffects) {
        const SoundProbe effect = Probe(name);
        ASSERT_EQ(effect.error, "") << name;
        const auto& tunes = Among(kTownEffects, name) ? kTownTunes : kAreaTunes;
        std::string quietestName;
        double quietest = 0;
        for (const Tune& tune : kTunes) {
            if (!Among(tunes, tune.name)) continue;
            ASSERT_EQ(PlayedTune(tune).error, "") << tune.name;
            const double level = TuneDecibels(tune);
            if (quietestName.empty() || level < quietest) {
                quietest = level;
                quietestName = tune.name;
            }
        }
        ASSERT_FALSE(quietestName.empty()) << name;
        EXPECT_LE(Decibels(Rms(effect, 0, effect.samples.size())), quietest) << name << " over " << quietestName;
    }
}

// The game streams WAVE and Ogg sounds above 1 MiB and holds smaller ones in memory: the set
// must exercise all three paths.
TEST(SoundSet, CoversStreamedWaveAndOggAndSoundsHeldInMemory) {
    bool bigWave = false, bigOgg = false, smallWave = false, smallOgg = false;
    for (const std::string& name : AllNames()) {
        const SoundProbe probe = Probe(name);
        ASSERT_EQ(probe.error, "") << name;
        const bool big = probe.declaredSize > kStreamThreshold;
        if (probe.kind == SoundProbe::Kind::Wave) (big ? bigWave : smallWave) = true;
        if (probe.kind == SoundProbe::Kind::Ogg) (big ? bigOgg : smallOgg) = true;
    }
    EXPECT_TRUE(bigWave);
    EXPECT_TRUE(bigOgg);
    EXPECT_TRUE(smallWave);
    EXPECT_TRUE(smallOgg);
}

// The probe itself must reject what the game would refuse, or the checks above prove nothing.
struct BadFile {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.what; }

class ProbeRejects : public testing::TestWithParam<BadFile> {};

TEST_P(ProbeRejects, DamagedFile) { EXPECT_NE(ProbeSound(GetParam().bytes).error, "") << GetParam().what; }

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ProbeRejects,
    testing::Values(BadFile{"unknown signature", Bytes("RIFX0000")},
                    BadFile{"WAVE with a wrong RIFF size", Bytes(std::string("RIFF\x10\0\0\0WAVE", 12))},
                    BadFile{"MIDI track without end-of-track",
                            Bytes(std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk\0\0\0\x04\0\x90\x3C\x40", 26))},
                    BadFile{"MIDI note never released",
                            Bytes(std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0MTrk\0\0\0\x08\0\x90\x3C\x40\0\xFF\x2F\0",
                                              30))},
                    BadFile{"Ogg page that is not Vorbis", Bytes(std::string("OggS\0\x02", 6) + std::string(40, 'x'))}),
    [](const auto& info) { return TestName(info.param.what); });

}  // namespace
