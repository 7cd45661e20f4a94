/*
 * Plays short generated clips and compares the samples the capturing output gives, mostly one by
 * one, with runs computed by hand. Time moves only as frames are pulled, so a test pulls some
 * frames, changes something and pulls again to see what changed at that exact frame. Expected
 * mixes are built by adding runs: what goes on playing, what starts anew, and the fading remainder
 * of a stopped primary voice. Because that fade outlives the stop, cases that share an output pull
 * it through before the next one begins. The last test leaves the fixture aside and checks how the
 * WAVE layouts are converted for the output.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "sound/clip_player.h"
#include "sound/sound_bank.h"
#include "sound_fixtures.h"

namespace {

using namespace soundtest;

// The frames [from, from + count) of a stereo sample run, zero past its end.
Samples Slice(const Samples& s, int from, int count) {
    // Starting from zeros is what gives silence past the end: 150 frames asked from frame 0 of a
    // 100-frame run leave the last 50 at zero.
    Samples out(static_cast<std::size_t>(count) * 2, 0);
    for (int i = 0; i < count * 2; ++i) {
        const std::size_t at = static_cast<std::size_t>(from) * 2 + i;
        if (at < s.size()) out[i] = s[at];
    }
    return out;
}

// Plain addition without the output's limit, so it suits only quiet levels that the limit leaves
// as they are. `b` must be at least as long as `a`, whose length sets the result's.
Samples Sum(const Samples& a, const Samples& b) {
    Samples out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) out[i] = static_cast<std::int16_t>(a[i] + b[i]);
    return out;
}

// What a stopped primary voice still sounds: its next frames from `from` (wrapping when it
// loops), fading linearly from full level to zero over the player's stop ramp.
Samples FadedTail(const Samples& s, int from, bool loops, int count) {
    constexpr int ramp = ClipPlayer::kStopRampFrames;
    const int frames = static_cast<int>(s.size() / 2);
    Samples out(static_cast<std::size_t>(count) * 2, 0);
    // Frame i has the weight (ramp - i) / ramp: the first is still at full level, and from frame
    // `ramp` on the zeros of `out` remain. The product is taken in int before the division, which
    // keeps it exact until the final truncation towards zero.
    for (int i = 0; i < count && i < ramp; ++i) {
        int at = from + i;
        if (loops) at %= frames;
        // A single pass may run out before the ramp does; the rest is then silence.
        if (at >= frames) break;
        for (int c = 0; c < 2; ++c)
            out[static_cast<std::size_t>(i * 2 + c)] =
                static_cast<std::int16_t>(s[static_cast<std::size_t>(at * 2 + c)] * (ramp - i) / ramp);
    }
    return out;
}

// The bank is built from the folder's services, so `folder` is declared before it: members are
// destroyed in reverse order, and the bank goes first, while the output still exists.
class SoundPlaybackTest : public ::testing::Test {
protected:
    // A bank with "ramp.sts": 100 frames of a ramp, stored inverted as the game's files are.
    void SetUp() override {
        folder.Write("ramp.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes(ramp))));
        // A constant 7 on the left and -7 on the right for 50 frames. Its level shows in a sum
        // whatever its position, as long as no more than 50 frames are pulled or it loops.
        folder.Write("other.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes(Ramp(50, 7, 0)))));
        bank = std::make_unique<SoundBank>(folder.Services());
        ASSERT_TRUE(bank->Load("ramp.sts"));
        ASSERT_TRUE(bank->Load("other.sts"));
    }

    // Left samples run 1, 4, 7 up to 298, all different and none zero, so a skipped, repeated or
    // missing frame shows up in a comparison.
    Samples ramp = Ramp(100, 1, 3);
    SoundFolder folder;
    std::unique_ptr<SoundBank> bank;
};

TEST_F(SoundPlaybackTest, PlayingAgainRestartsPrimaryAndLayersSecondary) {
    struct Case {
        bool primary;
        bool layered;  // the second play sounds over the first instead of replacing it
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.primary ? "primary" : "secondary");
        ASSERT_TRUE(bank->Play("ramp.sts", c.primary, false));
        EXPECT_EQ(folder.output.Pull(30), Slice(ramp, 0, 30));
        // Asked with the first pass at frame 30. A secondary goes on from there at full level
        // beneath the new pass, while a primary is heard from there only as a fade.
        ASSERT_TRUE(bank->Play("ramp.sts", c.primary, false));
        // A restarted primary fades its old pass out under the new one.
        const Samples expected =
            Sum(c.layered ? Slice(ramp, 30, 40) : FadedTail(ramp, 30, false, 40), Slice(ramp, 0, 40));
        EXPECT_EQ(folder.output.Pull(40), expected);
        bank->StopAll();
        // A stopped primary goes on sounding for the length of the ramp; left unpulled, it would
        // mix into the next case.
        folder.output.Pull(ClipPlayer::kStopRampFrames);
    }
}

// The settings' volumes: each bank scales what it plays, and only that; 100 % is the sound as it
// always was, sample for sample.
TEST_F(SoundPlaybackTest, AVolumeScalesItsOwnBankOnly) {
    // Start and step are even, so half volume is exact: 1000, 1020, 1040 become 500, 510, 520 with
    // no rounding to allow for.
    folder.Write("even.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes(Ramp(40, 1000, 20)))));
    SoundBank effects(folder.Services());
    ASSERT_TRUE(effects.Load("even.sts"));
    const struct {
        int volume;
        Samples music;  // what the bank at that volume adds
    } cases[] = {
        {100, Ramp(30, 1000, 20)},
        {50, Ramp(30, 500, 10)},
        {0, Samples(60, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        effects.SetVolume(c.volume);
        ASSERT_TRUE(effects.Play("even.sts", true, false));
        ASSERT_TRUE(bank->Play("other.sts", false, false));
        EXPECT_EQ(folder.output.Pull(30), Sum(c.music, Ramp(30, 7, 0))) << "the other bank plays at its own level";
        effects.StopAll();
        bank->StopAll();
        folder.output.Pull(ClipPlayer::kStopRampFrames + 50);
    }
}

TEST_F(SoundPlaybackTest, NewPrimaryReplacesThePrimaryButNotTheSecondaries) {
    // A constant 1000 is easy to tell from the ramp's values and from the 7 of "other.sts", so the
    // sum shows which of the three voices is sounding.
    folder.Write("third.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes(Ramp(50, 1000, 0)))));
    ASSERT_TRUE(bank->Load("third.sts"));
    ASSERT_TRUE(bank->Play("ramp.sts", true, true));
    ASSERT_TRUE(bank->Play("third.sts", false, true));
    folder.output.Pull(10);
    ASSERT_TRUE(bank->Play("other.sts", true, true));
    // The old tune had reached frame 10, so its fade begins there. The secondary keeps its full
    // level, and the new tune starts at full level without a fade-in.
    EXPECT_EQ(folder.output.Pull(20),
              Sum(Sum(Ramp(20, 7, 0), Ramp(20, 1000, 0)), FadedTail(ramp, 10, true, 20)));
}

TEST_F(SoundPlaybackTest, LoopingSoundRepeatsAndSingleSoundEnds) {
    ASSERT_TRUE(bank->Play("ramp.sts", true, true));
    const Samples looped = folder.output.Pull(250);
    for (int i = 0; i < 250; ++i) {
        ASSERT_EQ(looped[i * 2], ramp[(i % 100) * 2]) << "frame " << i;
    }
    ASSERT_TRUE(bank->Play("ramp.sts", true, false));
    // After 250 looped frames the old pass stands at frame 250 % 100 = 50. Its fade starts there
    // and wraps to frame 0 fifty frames later, if the ramp is that long; the new single pass gives
    // 100 frames and then silence.
    EXPECT_EQ(folder.output.Pull(150), Sum(Slice(ramp, 0, 150), FadedTail(ramp, 50, true, 150)));
    folder.output.Pull(ClipPlayer::kStopRampFrames);
    EXPECT_EQ(folder.output.Pull(100), Samples(200, 0)) << "the single pass and the fade are over";
}

TEST_F(SoundPlaybackTest, StopSilencesEveryInstanceOfOneSoundOnly) {
    ASSERT_TRUE(bank->Play("ramp.sts", false, true));
    ASSERT_TRUE(bank->Play("ramp.sts", false, true));
    ASSERT_TRUE(bank->Play("other.sts", false, true));
    folder.output.Pull(10);
    // Both instances are secondaries and must vanish on the very next frame. One left behind would
    // add the ramp's values to the constant 7.
    bank->Stop("ramp.sts");
    EXPECT_EQ(folder.output.Pull(20), Ramp(20, 7, 0));
}

TEST_F(SoundPlaybackTest, LoadStopsEverySoundOfItsBank) {
    folder.Write("third.sts", Inverted(MakeWave(1, 44100, 16, SampleBytes({5, 5}))));
    ASSERT_TRUE(bank->Play("ramp.sts", true, true));
    ASSERT_TRUE(bank->Play("other.sts", false, true));
    folder.output.Pull(10);
    // The tune is a primary and fades from frame 10; the looping effect is a secondary and is cut,
    // so its 7 must be missing from the very first frame.
    ASSERT_TRUE(bank->Load("third.sts"));
    EXPECT_EQ(folder.output.Pull(20), FadedTail(ramp, 10, true, 20)) << "only the tune's fade is left";
}

TEST_F(SoundPlaybackTest, StoppedTuneFadesOutButEffectsStopAtOnce) {
    constexpr int level = 20000;
    constexpr int shortLevel = 11000;  // two at once stay under the output's limit
    // Hides the fixture's `ramp` samples: within this test the name is the length of the fade in
    // frames.
    constexpr int ramp = ClipPlayer::kStopRampFrames;
    ASSERT_GE(ramp, 44100 * 2 / 1000) << "at least 2 ms";
    ASSERT_LE(ramp, 44100 * 10 / 1000) << "at most 10 ms";
    folder.Write("level.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes(Ramp(2000, level, 0)))));
    folder.Write("silent.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes(Samples(200, 0)))));
    folder.Write("short.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes(Ramp(150, shortLevel, 0)))));
    for (const char* name : {"level.sts", "silent.sts", "short.sts"}) ASSERT_TRUE(bank->Load(name));

    struct Case {
        const char* what;
        const char* clip;
        bool primary;
        std::function<void()> end;  // after 100 frames; nothing = the sound plays out
        // Whether the falling level is checked below. The restarted tune is judged by its own
        // branch before this is looked at.
        bool fades;
    };
    const Case cases[] = {
        {"tune stopped", "level.sts", true, [&] { bank->Stop("level.sts"); }, true},
        {"tune replaced", "level.sts", true, [&] { bank->Play("silent.sts", true, false); }, true},
        {"tune restarted", "short.sts", true, [&] { bank->Play("short.sts", true, false); }, false},
        {"every sound stopped", "level.sts", true, [&] { bank->StopAll(); }, true},
        {"effect stopped", "level.sts", false, [&] { bank->Stop("level.sts"); }, false},
        {"tune played out", "short.sts", true, nullptr, false},
        {"effect played out", "short.sts", false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(bank->Play(c.clip, c.primary, false));
        folder.output.Pull(100);
        if (c.end) c.end();
        const Samples after = folder.output.Pull(c.end ? 300 : 100);
        // "short.sts" has 150 frames and 100 are already pulled, so `after` holds its last 50 and
        // then silence. Sample 98 is the left side of clip frame 149, the last one, and sample 100
        // begins the first frame past the end.
        const Samples rest = c.end ? after : Samples(after.begin() + 100, after.end());  // past the end of "short"
        if (!c.end) {
            EXPECT_EQ(after[98], shortLevel) << "full level up to its last frame";
        }
        if (c.what == std::string("tune restarted")) {
            // The fade's first frame is still at full level, so it adds to the new pass: 11000 +
            // 11000 = 22000. The checks further down expect a lone falling voice and cannot be
            // used on two.
            EXPECT_EQ(rest[0], shortLevel + shortLevel) << "the new pass starts over the old one's fade";
            bank->StopAll();
            folder.output.Pull(300);
            continue;
        }
        if (!c.fades) {
            EXPECT_EQ(rest[0], 0) << "cut at once";
            continue;
        }
        // Allows the first frame to be one step down already, plus one for rounding.
        EXPECT_GE(rest[0], level - level / ramp - 1) << "no jump at the stop";
        // Compares left samples of neighbouring frames. The level may never rise, and no single
        // drop may exceed an even share of the ramp, with one more for truncation; a cut in the
        // middle of the fade would break that bound.
        for (int i = 1; i < 300; ++i) {
            const int step = rest[static_cast<std::size_t>(i * 2 - 2)] - rest[static_cast<std::size_t>(i * 2)];
            ASSERT_GE(step, 0) << "frame " << i;
            ASSERT_LE(step, level / ramp + 1) << "frame " << i;
        }
        // Halving before doubling keeps the index even, and so on a left sample, when the ramp's
        // length is odd.
        EXPECT_NEAR(rest[ramp / 2 * 2], level / 2, level / 50) << "half way down half way through";
        EXPECT_EQ(rest[ramp * 2], 0) << "silent once the ramp is over";
        EXPECT_EQ(rest[ramp * 2 - 1], -rest[ramp * 2 - 2]) << "both channels fade";
    }
}

TEST_F(SoundPlaybackTest, TwoBanksPlayIndependently) {
    auto effects = std::make_unique<SoundBank>(folder.Services());
    ASSERT_TRUE(effects->Load("other.sts"));
    ASSERT_TRUE(bank->Play("ramp.sts", true, true));
    ASSERT_TRUE(effects->Play("other.sts", false, true));
    EXPECT_EQ(folder.output.Pull(20), Sum(Slice(ramp, 0, 20), Ramp(20, 7, 0)));

    // A load in one bank stops only that bank's sounds; destroying a bank leaves the other playing.
    ASSERT_TRUE(effects->Load("ramp.sts"));
    // The effect is cut without a fade, and the other bank's tune carries on at frame 20 as if
    // nothing had happened.
    EXPECT_EQ(folder.output.Pull(20), Slice(ramp, 20, 20));
    ASSERT_TRUE(effects->Play("other.sts", false, true));
    // The looping tune of the destroyed bank goes at once, without the fade that a stop gives it;
    // only the constant 7 may be left. That "other.sts" could be played again also shows that a
    // load stops the bank's sounds but keeps them loaded.
    bank.reset();
    EXPECT_EQ(folder.output.Pull(20), Ramp(20, 7, 0));
}

TEST_F(SoundPlaybackTest, OverlappingSoundsAreBroughtUnderFullScaleInsteadOfWrapping) {
    folder.Write("loud.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes({30000, -30000, 30000, -30000}))));
    ASSERT_TRUE(bank->Load("loud.sts"));
    ASSERT_TRUE(bank->Play("loud.sts", false, false));
    ASSERT_TRUE(bank->Play("loud.sts", false, false));
    // 30000 + 30000 does not fit in 16 bits and would wrap to 60000 - 65536 = -5536. The limited
    // value has to lie strictly between 30000 and 32767.
    const std::int16_t high = platform::LimitSum(60000);
    EXPECT_EQ(folder.output.Pull(3), (Samples{high, static_cast<std::int16_t>(-high), high,
                                              static_cast<std::int16_t>(-high), 0, 0}));
    EXPECT_GT(high, 30000) << "the sum of two is louder than one";
    EXPECT_LT(high, 32767);
}

TEST_F(SoundPlaybackTest, NamesNeverLoadedChangeNothingOfWhatPlays) {
    // (A load stops its bank, so the failing one comes before anything plays.)
    EXPECT_FALSE(bank->Load("missing.sts"));
    ASSERT_TRUE(bank->Play("ramp.sts", true, false));
    ASSERT_TRUE(bank->Play("other.sts", false, false));
    EXPECT_EQ(folder.output.Pull(10), Sum(Slice(ramp, 0, 10), Ramp(10, 7, 0)));
    EXPECT_FALSE(bank->Play("never.sts", true, false));
    EXPECT_FALSE(bank->Play("missing.sts", false, false));
    bank->Stop("never.sts");
    bank->Unload("never.sts");
    bank->Unload("missing.sts");
    EXPECT_EQ(bank->Find("missing.sts"), nullptr);
    // Both voices went on where they were, and both sounds are still loaded.
    EXPECT_EQ(folder.output.Pull(20), Sum(Slice(ramp, 10, 20), Ramp(20, 7, 0)));
    ASSERT_NE(bank->Find("ramp.sts"), nullptr);
    ASSERT_NE(bank->Find("other.sts"), nullptr);
    EXPECT_NE(bank->Find("ramp.sts")->clip, nullptr);
    EXPECT_NE(bank->Find("other.sts")->clip, nullptr);
    // Playing it again restarts it from the top, the old pass fading out under it.
    EXPECT_TRUE(bank->Play("ramp.sts", true, false));
    // 10 + 20 frames have been pulled, so the old single pass fades from frame 30.
    EXPECT_EQ(folder.output.Pull(5), Sum(Sum(Slice(ramp, 0, 5), Ramp(5, 7, 0)), FadedTail(ramp, 30, false, 5)));
}

TEST(SoundConversionTest, EveryPlayableFormatReachesTheOutputAsStereo44100) {
    struct Case {
        const char* name;
        std::uint16_t channels;
        std::uint32_t rate;
        std::uint16_t bits;
        Bytes data;
        Samples expected;  // the frames converted, heard through the output's limit, then silence
    };
    // 8-bit samples become (value - 128) * 256: 0xFF gives 32512, 0x00 gives -32768. At 22050 Hz
    // the value halfway to the next sample is put in between, 0 and 1000 giving 500, and the last
    // sample, having no next one, is repeated. At 88200 Hz every second frame is taken, not an
    // average: frames 0 and 2 give 0 and 200.
    const Case cases[] = {
        {"mono 16", 1, 44100, 16, SampleBytes({100, -200, 300}), {100, 100, -200, -200, 300, 300}},
        {"stereo 8", 2, 44100, 8, {0x80, 0xFF, 0x00, 0x81}, {0, 32512, -32768, 256}},
        {"mono 22050 doubles", 1, 22050, 16, SampleBytes({0, 1000, 2000}),
         {0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2000, 2000}},
        {"stereo 88200 halves", 2, 88200, 16, SampleBytes({0, 0, 100, -100, 200, -200, 300, -300}),
         {0, 0, 200, -200}},
        {"four channels keep the front pair", 4, 44100, 16, SampleBytes({1, 2, 3, 4, 5, 6, 7, 8}), {1, 2, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundFolder folder;
        // Written without inversion, because a plain SoundSystem, unlike a SoundBank, reads files
        // as they are stored.
        folder.Write("s.sts", MakeWave(c.channels, c.rate, c.bits, c.data));
        SoundSystem system(folder.Services());
        ASSERT_TRUE(system.Load("s.sts"));
        ASSERT_TRUE(system.Play("s.sts", false, false));
        Samples expected = Heard(c.expected);
        // Four frames of silence are added, so that a conversion yielding too many frames fails as
        // well.
        expected.resize(expected.size() + 8, 0);
        EXPECT_EQ(folder.output.Pull(static_cast<int>(expected.size() / 2)), expected);
    }
}

}  // namespace
