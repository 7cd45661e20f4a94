#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <thread>

#include "platform/fluid_midi_renderer.h"
#include "sound/clip_loader.h"
#include "sound/clip_player.h"
#include "sound/sound_bank.h"
#include "bounded_call.h"
#include "sound_fixtures.h"

namespace {

using namespace soundtest;

// 8-bit mono 44,100 Hz WAVE of exactly `fileSize` bytes, and the frames it should sound as.
Bytes EightBitWave(std::size_t fileSize, std::size_t claimedData, Samples& heard) {
    Bytes data(fileSize - 44);
    heard.clear();
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        const auto s = static_cast<std::int16_t>((data[i] - 128) * 256);
        heard.push_back(platform::LimitSum(s));
        heard.push_back(platform::LimitSum(s));
    }
    Bytes wave = MakeWave(1, 44100, 8, data);
    wave[40] = static_cast<std::uint8_t>(claimedData);
    wave[41] = static_cast<std::uint8_t>(claimedData >> 8);
    wave[42] = static_cast<std::uint8_t>(claimedData >> 16);
    wave[43] = static_cast<std::uint8_t>(claimedData >> 24);
    return wave;
}

TEST(SoundLoadingTest, WaveOverOneMebibyteIsStreamedAndSoundsAndLoopsTheSame) {
    struct Case {
        std::size_t fileSize;
        std::size_t claimedData;  // the data chunk's size field; more than present for a cut file
        bool streamed;
    };
    const Case cases[] = {
        {1048576, 1048576 - 44, false},
        {1048577, 1048577 - 44, true},
        {1100000, 2000000, true},
        {200000, 300000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSize);
        SoundFolder folder;
        Samples expected;
        folder.Write("w.sts", Inverted(EightBitWave(c.fileSize, c.claimedData, expected)));
        SoundBank bank(folder.Services());
        ASSERT_TRUE(bank.Load("w.sts"));
        EXPECT_EQ(bank.Find("w.sts")->streamed, c.streamed);
        ASSERT_TRUE(bank.Play("w.sts", true, false));
        const int frames = static_cast<int>(expected.size() / 2);
        ASSERT_EQ(folder.output.Pull(frames), expected);
        EXPECT_EQ(folder.output.Pull(500), Samples(1000, 0));
        // Looping, the second pass starts again from the first sample.
        ASSERT_TRUE(bank.Play("w.sts", true, true));
        ASSERT_EQ(folder.output.Pull(frames), expected);
        EXPECT_EQ(folder.output.Pull(500), Samples(expected.begin(), expected.begin() + 1000));
    }
}

// A streamed 16-bit stereo WAVE (over 1 MiB on disk) whose data chunk claims `claimedData` bytes.
TEST(SoundLoadingTest, StreamedWaveWithATinyOrFalseDataLengthPlaysAtFullPace) {
    struct Case {
        std::uint32_t claimedData;
        int framesPerPass;  // whole sample frames each looping pass yields
    };
    const Case cases[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {7, 1}, {9, 2},
        {0xFFFFFFF0u, 262143},  // past the end: what the file holds
    };
    const Samples ramp = Ramp(262143, 1, 1);
    const Samples rampHeard = Heard(ramp);
    Bytes data = SampleBytes(ramp);
    data.push_back(0x55);  // an odd byte at the end
    const Bytes wave = MakeWave(2, 44100, 16, data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.claimedData);
        Bytes damaged = wave;
        for (int i = 0; i < 4; ++i) damaged[40 + i] = static_cast<std::uint8_t>(c.claimedData >> (8 * i));
        // Kept alive by the playing thread too, should it never return.
        struct Run {
            SoundFolder folder;
            std::unique_ptr<SoundBank> bank;
            bool loaded = false, played = false;
            Samples heard;
        };
        auto run = std::make_shared<Run>();
        const bool finished = testing_support::FinishesWithin(
            [run, damaged] {
                run->folder.Write("w.sts", Inverted(damaged));
                run->bank = std::make_unique<SoundBank>(run->folder.Services());
                run->loaded = run->bank->Load("w.sts") && run->bank->Find("w.sts")->streamed;
                run->played = run->loaded && run->bank->Play("w.sts", true, true);
                // Two seconds of the looping tune, then it is stopped and unloaded.
                for (int i = 0; i < 4; ++i) {
                    const Samples part = run->folder.output.Pull(22050);
                    run->heard.insert(run->heard.end(), part.begin(), part.end());
                }
                run->bank->Unload("w.sts");
            },
            3000);
        ASSERT_TRUE(finished) << "two seconds of the tune took more than three";
        // The worker lets go of its copy just after it finished; the run's folder (the current
        // directory) must be left before the next case makes its own.
        for (int i = 0; i < 1000 && run.use_count() > 1; ++i) usleep(1000);
        ASSERT_TRUE(run->loaded);
        ASSERT_TRUE(run->played);
        ASSERT_EQ(run->heard.size(), 4u * 22050 * 2);
        if (c.framesPerPass == 0) {
            EXPECT_EQ(run->heard, Samples(run->heard.size(), 0));
        } else {
            // Every frame heard is a frame of the data, in order, starting again after each pass.
            for (std::size_t f = 0; f < run->heard.size() / 2; ++f) {
                const std::size_t index = f % static_cast<std::size_t>(c.framesPerPass);
                ASSERT_EQ(run->heard[f * 2], rampHeard[index * 2]) << "frame " << f;
                ASSERT_EQ(run->heard[f * 2 + 1], rampHeard[index * 2 + 1]) << "frame " << f;
            }
        }
    }
}

TEST(SoundLoadingTest, MidiOfAnySizeLoadsFromMemoryAndRepeatsFromTheSequenceEndWithItsTailRinging) {
    SoundFolder folder;
    const Bytes midi = MakeMidi(96, 1200000);
    ASSERT_GT(midi.size(), 1048577u);
    folder.Write("m.sts", Inverted(midi));
    FakeMidiRenderer renderer;
    SoundBank bank(folder.Services(&renderer));
    ASSERT_TRUE(bank.Load("m.sts"));
    EXPECT_FALSE(bank.Find("m.sts")->streamed);

    // The fake renders 100 frames (k, -k) whose sequence ends after 60. Looping, every pass
    // starts at frame 0 while the 40 frames rendered past the end of the one before ring on
    // over it; played once, all 100 frames sound and then silence.
    struct Case {
        bool loop;
        int (*expected)(int k);
    };
    const Case cases[] = {
        {true,
         [](int k) {
             int sum = 0;
             for (int start = 0; start <= k; start += 60) sum += k - start < 100 ? k - start : 0;
             return sum;
         }},
        {false, [](int k) { return k < 100 ? k : 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        ASSERT_TRUE(bank.Play("m.sts", true, c.loop));
        const Samples heard = folder.output.Pull(250);
        for (int k = 0; k < 250; ++k) {
            ASSERT_EQ(heard[k * 2], c.expected(k)) << "frame " << k;
            ASSERT_EQ(heard[k * 2 + 1], -c.expected(k)) << "frame " << k;
        }
        // The stopped tune's fade-out is let to pass before the next case.
        bank.Stop("m.sts");
        folder.output.Pull(ClipPlayer::kStopRampFrames);
    }
    EXPECT_EQ(renderer.lastFile, midi);
}

TEST(SoundLoadingTest, MidiLoadDoesNotWaitForItsRenderingAndReloadsRenderNothing) {
    SoundFolder folder;
    folder.Write("m.sts", Inverted(MakeMidi(96)));
    folder.Write("n.sts", Inverted(MakeMidi(48)));
    FakeMidiRenderer renderer;
    renderer.gated = true;
    SoundBank bank(folder.Services(&renderer));
    ASSERT_TRUE(bank.Load("m.sts"));
    ASSERT_TRUE(bank.Play("m.sts", true, false));
    renderer.Open();
    const Samples heard = folder.output.Pull(3);
    EXPECT_FALSE(renderer.gateTimedOut);
    EXPECT_EQ(heard, (Samples{0, 0, 1, -1, 2, -2}));

    bank.Unload("m.sts");
    ASSERT_TRUE(bank.Load("m.sts"));
    ASSERT_TRUE(bank.Load("n.sts"));
    ASSERT_TRUE(bank.Play("n.sts", true, false));
    folder.output.Pull(1);
    EXPECT_EQ(renderer.renders, 2);
}

// A tune is checked at load and rendered only when first played; restarted the way the game
// starts a tune (unloaded, loaded and played again), or played again after another tune or a
// WAVE sound replaced it, it is not rendered again: the loader keeps what it rendered.
TEST(SoundLoadingTest, MidiIsRenderedAtItsFirstPlayOnly) {
    SoundFolder folder;
    const Bytes m = MakeMidi(96), n = MakeMidi(48);
    folder.Write("m.sts", Inverted(m));
    folder.Write("n.sts", Inverted(n));
    folder.Write("w.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes(Ramp(10, 1, 1)))));
    FakeMidiRenderer renderer;
    SoundBank bank(folder.Services(&renderer));
    for (const char* name : {"m.sts", "n.sts", "w.sts"}) ASSERT_TRUE(bank.Load(name)) << name;
    folder.output.Pull(100);
    EXPECT_EQ(renderer.renders, 0) << "rendered at load";
    EXPECT_EQ(bank.Rendering("m.sts"), nullptr);

    ASSERT_TRUE(bank.Play("m.sts", true, true));
    EXPECT_EQ(folder.output.Pull(3), (Samples{0, 0, 1, -1, 2, -2}));
    EXPECT_EQ(renderer.renders, 1);
    EXPECT_EQ(renderer.lastFile, m);
    const std::weak_ptr<const PcmBuffer> first = bank.Rendering("m.sts");
    ASSERT_FALSE(first.expired());

    // The stopped tune's fade-out is let to pass first.
    bank.Stop("m.sts");
    folder.output.Pull(ClipPlayer::kStopRampFrames);
    bank.Unload("m.sts");
    ASSERT_TRUE(bank.Load("m.sts"));
    ASSERT_TRUE(bank.Play("m.sts", true, true));
    EXPECT_EQ(folder.output.Pull(3), (Samples{0, 0, 1, -1, 2, -2}));
    EXPECT_EQ(renderer.renders, 1) << "a restarted tune is rendered again";
    EXPECT_EQ(bank.Rendering("m.sts"), first.lock());

    ASSERT_TRUE(bank.Play("n.sts", true, true));
    folder.output.Pull(3);
    EXPECT_EQ(renderer.renders, 2);
    EXPECT_EQ(renderer.lastFile, n);
    ASSERT_TRUE(bank.Play("w.sts", true, false));
    folder.output.Pull(ClipPlayer::kStopRampFrames);
    for (const char* name : {"m.sts", "n.sts"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bank.Play(name, true, true));
        EXPECT_EQ(folder.output.Pull(3), (Samples{0, 0, 1, -1, 2, -2}));
        EXPECT_EQ(renderer.renders, 2) << "a replaced tune played again is rendered again";
        bank.Stop(name);
        folder.output.Pull(ClipPlayer::kStopRampFrames);
    }
    EXPECT_EQ(bank.Rendering("m.sts"), first.lock());

    ASSERT_TRUE(bank.Play("m.sts", false, false));
    folder.output.Pull(300);
    ASSERT_TRUE(bank.Play("m.sts", false, false));
    folder.output.Pull(300);
    EXPECT_EQ(renderer.renders, 2) << "an effect's play rendered its tune again";
}

// Plays `file` through the loader and waits for its rendering to finish and for the render
// thread to let go of it: the loader alone holds it afterwards, if it keeps it.
void RenderWhole(ClipLoader& loader, const std::shared_ptr<const Bytes>& file) {
    std::weak_ptr<const PcmBuffer> rendering;
    {
        const auto pcm = loader.Render(file);
        while (!pcm->IsComplete()) pcm->WaitBeyond(pcm->Ready());
        rendering = pcm;
    }
    for (int i = 0; i < 2000 && rendering.use_count() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The loader keeps its renderings while their PCM fits its budget, letting go of the least
// recently played first; a rendering that failed is not kept, so the next play tries again.
TEST(SoundLoadingTest, RenderingsAreKeptWithinTheBudgetLeastRecentlyPlayedLetGoFirst) {
    // Each rendering of the fake renderer is 100 frames, 400 bytes: two fit, three do not.
    FakeMidiRenderer renderer;
    ClipLoader loader(&renderer, 1000);
    const auto a = std::make_shared<const Bytes>(MakeMidi(96));
    const auto b = std::make_shared<const Bytes>(MakeMidi(48));
    const auto c = std::make_shared<const Bytes>(MakeMidi(24));
    struct Step {
        const std::shared_ptr<const Bytes>* play;
        int rendersAfter;
    };
    const Step steps[] = {
        {&a, 1}, {&b, 2}, {&a, 2},
        {&c, 3},  // b is let go: played before a's second play
        {&a, 3}, {&b, 4},  // c is let go
        {&a, 4}, {&c, 5},
    };
    int at = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "play " << ++at);
        RenderWhole(loader, *step.play);
        EXPECT_EQ(renderer.renders, step.rendersAfter);
    }

    renderer.fails = true;
    const auto d = std::make_shared<const Bytes>(MakeMidi(12));
    RenderWhole(loader, d);
    RenderWhole(loader, d);
    EXPECT_EQ(renderer.renders, 7) << "a failed rendering was kept";
}

// A rendering that fails at the tune's first play is silence and changes nothing else; once
// the failure is known, a play of the tune fails the way a play of a sound without a clip does
// and leaves what sounds alone, without rendering again.
TEST(SoundLoadingTest, TuneWhoseRenderingFailsIsSilentAndItsNextPlayFails) {
    SoundFolder folder;
    folder.Write("m.sts", Inverted(MakeMidi(96)));
    folder.Write("w.sts", Inverted(MakeWave(2, 44100, 16, SampleBytes(Ramp(10, 1, 1)))));
    FakeMidiRenderer renderer;
    renderer.fails = true;
    renderer.gated = true;  // the first play is asked before the rendering can have failed
    SoundBank bank(folder.Services(&renderer));
    ASSERT_TRUE(bank.Load("m.sts"));
    ASSERT_TRUE(bank.Load("w.sts"));
    // The looping WAVE effect alone: frame i is (1 + i % 10, -(1 + i % 10)).
    const auto effectAlone = [](int from, int frames) {
        Samples out;
        for (int i = from; i < from + frames; ++i) {
            out.push_back(static_cast<std::int16_t>(1 + i % 10));
            out.push_back(static_cast<std::int16_t>(-(1 + i % 10)));
        }
        return out;
    };
    ASSERT_TRUE(bank.Play("w.sts", false, true));
    EXPECT_TRUE(bank.Play("m.sts", true, true)) << "the first play cannot know yet";
    renderer.Open();
    EXPECT_EQ(folder.output.Pull(25), effectAlone(0, 25));
    const auto rendering = bank.Rendering("m.sts");
    ASSERT_NE(rendering, nullptr);
    EXPECT_TRUE(rendering->IsComplete());
    EXPECT_EQ(rendering->Ready(), 0u);

    EXPECT_FALSE(bank.Play("m.sts", true, true));
    EXPECT_FALSE(bank.Play("m.sts", false, false));
    EXPECT_EQ(folder.output.Pull(25), effectAlone(25, 25)) << "the failed play stopped or restarted the effect";
    EXPECT_EQ(renderer.renders, 1);
}

TEST(SoundLoadingTest, FormatIsToldByTheFirstFourBytesAfterTheSystemsTransform) {
    const Bytes smallOgg = EncodeOgg(Tone(0.3), 2, 44100);
    const Bytes wave = MakeWave(1, 22050, 16, SampleBytes({1, 2, 3, 4}));
    const Bytes midi = MakeMidi(48);
    struct Case {
        const char* name;
        const Bytes* file;
        SoundKind kind;
        bool bank;
        bool storedInverted;
        bool loads;
    };
    const Case cases[] = {
        {"midi", &midi, SoundKind::Midi, true, true, true},
        {"midi", &midi, SoundKind::Midi, false, true, false},
        {"midi", &midi, SoundKind::Midi, false, false, true},
        {"midi", &midi, SoundKind::Midi, true, false, false},
        {"wave", &wave, SoundKind::Wave, true, true, true},
        {"wave", &wave, SoundKind::Wave, false, true, false},
        {"wave", &wave, SoundKind::Wave, false, false, true},
        {"ogg", &smallOgg, SoundKind::OggVorbis, true, true, true},
        {"ogg", &smallOgg, SoundKind::OggVorbis, false, false, true},
        {"ogg", &smallOgg, SoundKind::OggVorbis, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bank ? " bank" : " plain") + (c.storedInverted ? " inverted" : " as is"));
        SoundFolder folder;
        folder.Write("s.sts", c.storedInverted ? Inverted(*c.file) : *c.file);
        FakeMidiRenderer renderer;
        std::unique_ptr<SoundSystem> system = c.bank ? std::make_unique<SoundBank>(folder.Services(&renderer))
                                                     : std::make_unique<SoundSystem>(folder.Services(&renderer));
        EXPECT_EQ(system->Load("s.sts"), c.loads);
        if (c.loads) {
            EXPECT_EQ(system->Find("s.sts")->kind, c.kind);
        }
        EXPECT_EQ(system->Play("s.sts", false, false), c.loads);
    }
}

TEST(SoundLoadingTest, SmallOggIsDecodedWholeAtLoad) {
    SoundFolder folder;
    const Bytes ogg = EncodeOgg(Tone(0.5), 2, 44100);
    const Bytes reference = DecodeOgg(ogg);
    folder.Write("o.sts", Inverted(ogg));
    SoundBank bank(folder.Services());
    ASSERT_TRUE(bank.Load("o.sts"));
    const auto entry = bank.Find("o.sts");
    EXPECT_FALSE(entry->streamed);
    EXPECT_FALSE(entry->decoder->IsOpen());
    EXPECT_EQ(entry->decoder->Image().RiffSize(), reference.size() + 38);
    ASSERT_TRUE(bank.Play("o.sts", false, false));
    const Samples heard = folder.output.Pull(static_cast<int>(reference.size() / 4) + 10);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(heard.data());
    EXPECT_EQ(Bytes(bytes, bytes + reference.size()), reference);
    EXPECT_EQ(Samples(heard.end() - 20, heard.end()), Samples(20, 0));
}

TEST(SoundLoadingTest, DamagedOrMissingFilesFailCleanly) {
    const Bytes ogg = EncodeOgg(Tone(0.3), 2, 44100);
    Bytes oggGarbage = {'O', 'g', 'g', 'S'};
    oggGarbage.resize(5000, 0x33);
    Bytes midiBadTrack = MakeMidi(48);
    midiBadTrack[midiBadTrack.size() - 3] = 0x00;  // no end-of-track: the track runs off its chunk
    Bytes midiCut = MakeMidi(48);
    midiCut.resize(midiCut.size() - 6);
    const auto cut = [](Bytes b, std::size_t size) {
        b.resize(size);
        return b;
    };
    const Bytes emptyWave = MakeWave(1, 44100, 16, {});
    Bytes waveFloat = MakeWave(1, 44100, 16, SampleBytes({1, 2}));
    waveFloat[20] = 3;
    // Long enough to be streamed, and cut before its samples: only the header reader sees it.
    Bytes streamedCut = MakeWave(1, 44100, 16, {}, 1100000);
    streamedCut.resize(streamedCut.size() - 8);
    struct Case {
        const char* name;
        Bytes file;
        SoundFault fault;
        const char* midiReason = nullptr;  // what the MIDI check must give as its reason
    };
    const Case cases[] = {
        {"empty", {}, SoundFault::Empty},
        {"unknown start", {'A', 'B', 'C', 'D', 0, 0, 0, 0}, SoundFault::NotASound},
        {"riff only", {'R', 'I', 'F', 'F'}, SoundFault::CutShort},
        {"wave of 12-bit samples", MakeWave(1, 44100, 12, {1, 2, 3}), SoundFault::Unplayable},
        {"wave of floats", waveFloat, SoundFault::Unplayable},
        {"wave of zero channels", MakeWave(0, 44100, 16, {1, 2}), SoundFault::Unplayable},
        {"wave without data", cut(emptyWave, emptyWave.size() - 8), SoundFault::CutShort},
        {"streamed wave without data", streamedCut, SoundFault::CutShort},
        {"wave stored plain", Inverted(MakeWave(1, 44100, 16, SampleBytes({1, 2}))), SoundFault::NotInverted},
        {"ogg of garbage", oggGarbage, SoundFault::Damaged},
        {"ogg cut in its headers", cut(ogg, 200), SoundFault::Damaged},
        {"midi header only", cut(MakeMidi(48), 14), SoundFault::Damaged, "ends before its last track"},
        {"midi with a bad track", midiBadTrack, SoundFault::Damaged, "damaged MIDI track"},
        {"midi cut short", midiCut, SoundFault::Damaged, "runs past the end"},
    };
    platform::FluidMidiRenderer renderer;
    // A machine without a soundfont would refuse every MIDI file for that reason alone.
    const Bytes goodMidi = MakeMidi(48);
    std::string why;
    ASSERT_TRUE(renderer.Check(goodMidi.data(), goodMidi.size(), why)) << why;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.midiReason) {
            std::string error;
            EXPECT_FALSE(renderer.Check(c.file.data(), c.file.size(), error));
            EXPECT_NE(error.find(c.midiReason), std::string::npos) << error;
        }
        SoundFolder folder;
        folder.Write("bad.sts", Inverted(c.file));
        SoundBank bank(folder.Services(&renderer));
        EXPECT_FALSE(bank.Load("bad.sts"));
        ASSERT_NE(bank.Find("bad.sts"), nullptr);
        EXPECT_EQ(bank.Find("bad.sts")->clip, nullptr);
        EXPECT_FALSE(bank.Play("bad.sts", true, false));
        const SoundFailure failure = bank.Failure("bad.sts");
        EXPECT_EQ(failure.fault, c.fault);
        EXPECT_EQ(failure.path, folder.Path() + "/bad.sts");
        if (c.midiReason) {
            EXPECT_NE(failure.detail.find(c.midiReason), std::string::npos) << failure.detail;
        }
        EXPECT_FALSE(bank.Load("absent.sts"));
        EXPECT_EQ(bank.Failure("absent.sts").fault, SoundFault::Missing);
    }
    // A sound that loads has nothing against it, even after a failed load of the same name.
    SoundFolder folder;
    SoundBank bank(folder.Services(&renderer));
    folder.Write("tune.sts", Inverted(Bytes{'A', 'B', 'C', 'D'}));
    EXPECT_FALSE(bank.Load("tune.sts"));
    folder.Write("tune.sts", Inverted(goodMidi));
    EXPECT_TRUE(bank.Load("tune.sts"));
    EXPECT_EQ(bank.Failure("tune.sts").fault, SoundFault::None);
    // Without a synthesiser a sound MIDI file is refused for that, not for its bytes.
    SoundBank deaf(folder.Services(nullptr));
    EXPECT_FALSE(deaf.Load("tune.sts"));
    EXPECT_EQ(deaf.Failure("tune.sts").fault, SoundFault::NoSynthesiser);
}

TEST(SoundLoadingTest, StreamOpensItsSoundInTheMediaDirectory) {
    SoundFolder folder;
    Samples besideHeard, mediaHeard;
    folder.Write("w.sts", Inverted(EightBitWave(1100000, 1100000 - 44, besideHeard)));
    Bytes media = EightBitWave(1100000, 1100000 - 44, mediaHeard);
    for (std::size_t i = 44; i < media.size(); ++i) media[i] = static_cast<std::uint8_t>(255 - media[i]);
    ASSERT_EQ(mkdir((folder.Path() + "/media").c_str(), 0755), 0);
    folder.Write("media/w.sts", Inverted(media));
    SoundBank bank(folder.Services());
    EXPECT_EQ(bank.SearchDirectory(), folder.Path() + "/media/");
    ASSERT_TRUE(bank.Load("w.sts"));
    ASSERT_TRUE(bank.Play("w.sts", true, false));
    const Samples heard = folder.output.Pull(1000);
    // The first data byte there is the other's (0) inverted: 255, heard as (255 - 128) * 256.
    EXPECT_EQ(heard[0], platform::LimitSum(127 * 256));
    EXPECT_NE(heard, Samples(besideHeard.begin(), besideHeard.begin() + 2000));
}

// Files with a chosen current directory and set of directories.
class FakeFiles : public platform::Files {
public:
    FakeFiles(std::string current, std::set<std::string> directories)
        : current_(std::move(current)), directories_(std::move(directories)) {}
    std::string ExecutableDirectory() override { return "/opt/game/"; }
    std::string CurrentDirectory() override { return current_; }
    bool IsDirectory(const std::string& path) override {
        asked.push_back(path);
        return directories_.count(path) > 0;
    }
    bool Exists(const std::string& path) override { return IsDirectory(path); }
    std::string ResolveCase(const std::string& path) override { return path; }
    std::vector<std::string> asked;

private:
    std::string current_;
    std::set<std::string> directories_;
};

TEST(MediaDirectoryTest, ClimbsTowardsTheRootButNeverIntoIt) {
    struct Case {
        const char* current;
        std::set<std::string> directories;
        const char* expected;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"/home/u/game", {"/home/u/game/media"}, "/home/u/game/media/", {"/home/u/game/media"}},
        {"/home/u/game", {"/home/u/media", "/home/media"}, "/home/u/media/", {"/home/u/game/media", "/home/u/media"}},
        {"/home/u/game/", {"/home/media"}, "/home/media/", {"/home/u/game/media", "/home/u/media", "/home/media"}},
        {"/home/u", {"/media"}, "./", {"/home/u/media", "/home/media"}},
        {"/", {"/media"}, "./", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        FakeFiles files(c.current, c.directories);
        EXPECT_EQ(FindMediaDirectory(files), c.expected);
        EXPECT_EQ(files.asked, c.asked);
    }
}

}  // namespace
