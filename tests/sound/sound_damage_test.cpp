#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/fluid_midi_renderer.h"
#include "sound/sound_bank.h"
#include "sound_fixtures.h"

namespace {

using namespace soundtest;

constexpr double kFrameBytes = 4.0;  // 16-bit stereo
constexpr double kRate = 44100.0;

Bytes CutInHalf(Bytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// 64 bytes from the middle of the file inverted.
Bytes FlippedInTheMiddle(Bytes bytes) {
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = static_cast<std::uint8_t>(~bytes[i]);
    return bytes;
}

// A WAVE whose data chunk claims twice the samples it holds.
Bytes ClaimingTwice(Bytes wave) {
    const std::uint32_t claimed = 2 * static_cast<std::uint32_t>(wave.size() - 44);
    for (int i = 0; i < 4; ++i) wave[40 + i] = static_cast<std::uint8_t>(claimed >> (8 * i));
    return wave;
}

// The whole Ogg pages up to the middle of the file: a file ending cleanly on a page that does
// not close the stream.
Bytes CutAtAPageInTheMiddle(Bytes ogg) {
    std::size_t at = ogg.size() / 2;
    while (at > 0 && !(ogg[at] == 'O' && ogg[at + 1] == 'g' && ogg[at + 2] == 'g' && ogg[at + 3] == 'S')) --at;
    ogg.resize(at);
    return ogg;
}

struct Loaded {
    SoundFolder folder;
    std::unique_ptr<SoundBank> bank;
    bool loaded = false;
    std::vector<SoundDamage> damage;
};

std::unique_ptr<Loaded> Load(const Bytes& file, platform::MidiRenderer* midi = nullptr) {
    auto run = std::make_unique<Loaded>();
    run->folder.Write("s.sts", Inverted(file));
    run->bank = std::make_unique<SoundBank>(run->folder.Services(midi));
    run->loaded = run->bank->Load("s.sts");
    run->damage = run->bank->TakeDamage();
    return run;
}

// What a test expects of a load: the loss named (none when the file gives no sign of damage)
// and the seconds said.
void ExpectNamed(const Loaded& run, std::optional<SoundLoss> loss, double seconds) {
    if (!loss) {
        EXPECT_TRUE(run.damage.empty()) << "named " << run.damage.front().seconds << " s";
        return;
    }
    ASSERT_EQ(run.damage.size(), 1u);
    EXPECT_EQ(run.damage[0].loss, *loss);
    EXPECT_EQ(run.damage[0].path, run.folder.Path() + "/s.sts");
    EXPECT_NEAR(run.damage[0].seconds, seconds, 1e-6);
}

// Everything the sound plays, once, up to `frames`.
Samples PlayedThrough(Loaded& run, int frames) {
    EXPECT_TRUE(run.bank->Play("s.sts", true, false));
    return run.folder.output.Pull(frames);
}

TEST(SoundDamageTest, WaveCutShortIsNamedWithWhatItPlays) {
    const Bytes small = MakeWave(2, 44100, 16, SampleBytes(Ramp(22050, 1, 1)));
    // Over 1 MiB even once cut in half: streamed.
    const Bytes large = MakeWave(2, 44100, 16, SampleBytes(Ramp(600000, 1, 1)));
    struct Case {
        const char* name;
        Bytes file;
        bool streamed;
        std::optional<SoundLoss> loss;
        double seconds;  // named as playing
        std::size_t heardFrames;
    };
    const auto heldSeconds = [](const Bytes& file) { return static_cast<double>((file.size() - 44) / 4) / kRate; };
    const Case cases[] = {
        {"whole", small, false, std::nullopt, 0, 22050},
        {"cut in half", CutInHalf(small), false, SoundLoss::CutShort, heldSeconds(CutInHalf(small)),
         (small.size() / 2 - 44) / 4},
        {"data longer than the file", ClaimingTwice(small), false, SoundLoss::CutShort, 0.5, 22050},
        // Nothing tells flipped samples from others: they play as they are.
        {"bytes flipped in the data", FlippedInTheMiddle(small), false, std::nullopt, 0, 22050},
        {"streamed, whole", large, true, std::nullopt, 0, 600000},
        {"streamed, cut in half", CutInHalf(large), true, SoundLoss::CutShort, heldSeconds(CutInHalf(large)),
         (large.size() / 2 - 44) / 4},
        {"streamed, data longer than the file", ClaimingTwice(large), true, SoundLoss::CutShort, 600000 / kRate,
         600000},
        {"streamed, bytes flipped in the data", FlippedInTheMiddle(large), true, std::nullopt, 0, 600000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = Load(c.file);
        ASSERT_TRUE(run->loaded);
        EXPECT_EQ(run->bank->Find("s.sts")->streamed, c.streamed);
        ExpectNamed(*run, c.loss, c.seconds);
        const Samples heard = PlayedThrough(*run, static_cast<int>(c.heardFrames) + 100);
        const std::size_t sounding = heard.size() - static_cast<std::size_t>(
            std::find_if(heard.rbegin(), heard.rend(), [](std::int16_t s) { return s != 0; }) - heard.rbegin());
        EXPECT_EQ(sounding / 2, c.heardFrames) << "frames heard";
        EXPECT_TRUE(run->bank->TakeDamage().empty()) << "named again while it played";
    }
}

TEST(SoundDamageTest, OggCutShortOrDamagedIsNamedWithWhatItPlays) {
    // Five seconds: long enough that its middle is past the headers, short enough to be held in memory.
    const Bytes small = EncodeOgg(Tone(5.0), 2, 44100);
    struct Case {
        const char* name;
        Bytes file;
        std::optional<SoundLoss> loss;
    };
    const Case cases[] = {
        {"whole", small, std::nullopt},
        {"cut in half", CutInHalf(small), SoundLoss::CutShort},
        {"cut after a whole page", CutAtAPageInTheMiddle(small), SoundLoss::CutShort},
        {"bytes flipped in the data", FlippedInTheMiddle(small), SoundLoss::DamagedData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // vorbisfile's own reading up to the first error: what the game plays of the file.
        const Bytes reference = DecodeOgg(c.file);
        ASSERT_FALSE(reference.empty());
        auto run = Load(c.file);
        ASSERT_TRUE(run->loaded);
        EXPECT_FALSE(run->bank->Find("s.sts")->streamed);
        ExpectNamed(*run, c.loss, reference.size() / kFrameBytes / kRate);
        if (c.loss) {
            EXPECT_LT(reference.size(), DecodeOgg(small).size()) << "the fixture lost nothing";
        }
        const Samples heard = PlayedThrough(*run, static_cast<int>(reference.size() / 4) + 100);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(heard.data());
        EXPECT_EQ(Bytes(bytes, bytes + reference.size()), reference);
        EXPECT_EQ(Samples(heard.end() - 200, heard.end()), Samples(200, 0));
    }
}

// Ten seconds: its decoded form is over 1 MiB, so the bank streams it.
const Bytes& LongOgg() {
    static const Bytes ogg = EncodeOgg(Tone(10.0), 2, 44100);
    return ogg;
}

TEST(SoundDamageTest, StreamedOggIsNamedCutShortAtLoadOrWhereItStopsOnDamage) {
    struct Case {
        const char* name;
        Bytes file;
        std::optional<SoundLoss> atLoad;
        bool stops;  // named where the sound stops as it plays
    };
    // Cut at three quarters, it still declares over 1 MiB.
    Bytes cut = LongOgg();
    cut.resize(cut.size() * 3 / 4);
    const Case cases[] = {
        {"whole", LongOgg(), std::nullopt, false},
        {"cut short", cut, SoundLoss::CutShort, false},
        {"bytes flipped in the data", FlippedInTheMiddle(LongOgg()), std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes reference = DecodeOgg(c.file);
        const double referenceSeconds = reference.size() / kFrameBytes / kRate;
        auto run = Load(c.file);
        ASSERT_TRUE(run->loaded);
        ASSERT_TRUE(run->bank->Find("s.sts")->streamed);
        ExpectNamed(*run, c.atLoad, referenceSeconds);
        const Samples heard = PlayedThrough(*run, static_cast<int>(10.5 * kRate));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(heard.data());
        EXPECT_EQ(Bytes(bytes, bytes + reference.size()), reference);
        EXPECT_EQ(Samples(heard.end() - 2000, heard.end()), Samples(2000, 0));
        run->damage = run->bank->TakeDamage();
        ExpectNamed(*run, c.stops ? std::optional(SoundLoss::StopsPlaying) : std::nullopt, referenceSeconds);
        if (c.stops) {
            EXPECT_LT(referenceSeconds, 9.0) << "the fixture lost nothing";
        }
    }
}

}  // namespace
