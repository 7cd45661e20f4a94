#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_runner.h"
#include "app_fixture.h"
#include "platform/input_sources.h"
#include "scenes/phased_scene.h"
#include "scenes/title_scene.h"
#include "sound/sound_fixtures.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

enum class ScriptedPhase : int { FadeIn = 0, Running = 1, FadeOut = 11 };

// A scene that returns what the test tells it to.
class ScriptedScene : public PhasedScene<ScriptedPhase, ScriptedPhase::Running> {
public:
    ScriptedScene(const SceneContext& context, int code, int stage) : PhasedScene(context), code_(code) {
        stageNumber = stage;
        phase = ScriptedPhase::Running;
        ok = true;
    }
    SceneCode UpdateScene() override { return static_cast<SceneCode>(code_); }
    const char* KindName() const override { return "scripted"; }
    HelpTopic Topic() const override { return HelpTopic::Title; }

private:
    int code_;
};

struct CodeCase {
    int code;
    int stage;
    FrameResult result;
    const char* sceneAfter;  // nullptr: none
};

TEST(GameAppTest, TransitionCodes) {
    const CodeCase cases[] = {
        {0, 0, FrameResult::GoOn, "scripted"}, {1, 0, FrameResult::GoOn, "title"},
        {3, 0, FrameResult::GoOn, nullptr},     {3, 7, FrameResult::GoOn, nullptr},
        {5, 0, FrameResult::Quit, "scripted"},  {9, 0, FrameResult::GoOn, "scripted"},
    };
    for (const CodeCase& c : cases) {
        AppFixture f;
        ASSERT_TRUE(f.app->ready);
        f.app->SetScene(std::make_unique<ScriptedScene>(f.app->Context(), c.code, c.stage));
        EXPECT_EQ(f.app->UpdateScene(), c.result) << "code " << c.code;
        Scene* scene = f.app->CurrentScene();
        if (c.sceneAfter) {
            ASSERT_NE(scene, nullptr) << "code " << c.code;
            EXPECT_STREQ(scene->KindName(), c.sceneAfter) << "code " << c.code;
        } else {
            EXPECT_EQ(scene, nullptr) << "code " << c.code;
            EXPECT_EQ(f.app->UpdateScene(), FrameResult::GoOn);
            ASSERT_NE(f.app->CurrentScene(), nullptr);
            EXPECT_STREQ(f.app->CurrentScene()->KindName(), "title") << "the next frame starts a title";
        }
    }
}

TEST(GameAppTest, LeavingASceneClosesTheOverlayMode) {
    AppFixture f;
    f.app->SetScene(std::make_unique<ScriptedScene>(f.app->Context(), 1, 0));
    f.hp.Keyboard().SetKey(key::F3, true);
    EXPECT_EQ(f.app->UpdateScene(), FrameResult::GoOn);
    EXPECT_FALSE(f.app->CurrentScene()->configMode) << "F3 in the frame a scene leaves must not freeze the next one";
}

TEST(GameAppTest, InactiveWindowNeitherUpdatesNorDraws) {
    AppFixture f;
    f.Frame();
    f.Frame();
    const int frames = f.app->CurrentScene()->phaseFrames;
    const int presented = f.hp.Renderer().PresentedFrames();
    f.app->active = false;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.Frame(), FrameResult::GoOn);
    EXPECT_EQ(f.app->CurrentScene()->phaseFrames, frames);
    EXPECT_EQ(f.hp.Renderer().PresentedFrames(), presented);
    f.app->active = true;
    f.Frame();
    EXPECT_EQ(f.app->CurrentScene()->phaseFrames, frames + 1);
}

TEST(GameAppTest, LostPresentKeepsRunningAndRecoversNextFrame) {
    AppFixture f;
    f.hp.Renderer().SetPresentResult(platform::PresentResult::Lost);
    EXPECT_EQ(f.Frame(), FrameResult::GoOn);
    EXPECT_TRUE(f.app->device.IsLost());
    f.hp.Renderer().SetPresentResult(platform::PresentResult::Ok);
    f.hp.Renderer().SetDeviceState(platform::DeviceState::NotReset);
    EXPECT_EQ(f.Frame(), FrameResult::GoOn);
    EXPECT_FALSE(f.app->device.IsLost());
    EXPECT_EQ(f.hp.Renderer().ResetCount(), 1);
    f.hp.Renderer().SetPresentResult(platform::PresentResult::Failed);
    EXPECT_EQ(f.Frame(), FrameResult::Failed) << "a failed present other than a loss ends the program";
}

TEST(GameAppTest, SoundTablesNameTheFiles) {
    std::string name = "unchanged";
    BgmFileName(1, name);
    EXPECT_EQ(name, "On the Ground.sts");
    SeFileName(12, name);
    EXPECT_EQ(name, "barrieratacked.sts");
    for (int outside : {-1, 11}) {
        name = "unchanged";
        BgmFileName(outside, name);
        EXPECT_EQ(name, "unchanged") << outside;
    }
    SeFileName(15, name);
    EXPECT_EQ(name, "unchanged");
}

// Counts frames; stops the run at a frame limit.
class FrameCounter : public FrameObserver {
public:
    explicit FrameCounter(int limit, std::function<void(int)> before = {}) : limit_(limit), before_(std::move(before)) {}
    bool BeforeFrame(GameApp&, int frame) override {
        if (before_) before_(frame);
        return true;
    }
    bool AfterFrame(GameApp&, int frame) override { return frame < limit_; }

private:
    int limit_;
    std::function<void(int)> before_;
};

class RunGameTest : public ::testing::Test {
protected:
    RunGameTest() {
        hp.Files().SetExecutableDirectory(dir.Path());
        // A portable game: the button file is written beside it.
        WriteBytes(dir.File("portable"), {});
        WriteStartSounds(dir.Path());
    }
    RunOutcome Run(FrameObserver* observer) {
        RunOptions options;
        options.seeded = true;
        options.observer = observer;
        return RunGame(hp.Services(), options);
    }
    TempDir dir;
    platform::HeadlessPlatform hp;
    ScopedCurrentDir cwd{dir.Path()};
};

TEST_F(RunGameTest, EscOnTheFirstFrameQuitsAndWritesTheButtonFile) {
    WriteStartPictures(dir.Path());
    FrameCounter counter(100, [&](int) { hp.Keyboard().SetKey(key::Escape, true); });
    const RunOutcome outcome = Run(&counter);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.frames, 1);
    EXPECT_TRUE(hp.Window().Messages().empty());
    EXPECT_EQ(ReadBytes(dir.File("ipt.ipt")),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
}

TEST_F(RunGameTest, FramesKeepTheirPaceWhenTheClockWraps) {
    WriteStartPictures(dir.Path());
    hp.Clock().Set(0xFFFFFF00u);
    std::vector<std::uint32_t> starts;
    FrameCounter counter(40, [&](int) { starts.push_back(hp.Clock().Milliseconds()); });
    const RunOutcome outcome = Run(&counter);
    EXPECT_EQ(outcome.frames, 40);
    ASSERT_EQ(starts.size(), 40u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_EQ(static_cast<std::uint32_t>(starts[i] - starts[i - 1]), 15u) << "frame " << i + 1;
    EXPECT_LT(starts.back(), 0x1000u) << "the run went past the wrap";
}

// The frame loop reads the slower game every time round: switched on mid-run (as F2 does), the
// next frames come 20 ms apart instead of 15, and switched off again, 15 once more.
TEST_F(RunGameTest, TheSlowerGameIsFollowedLive) {
    WriteStartPictures(dir.Path());
    class Switcher : public FrameObserver {
    public:
        explicit Switcher(platform::ManualClock& clock) : clock_(clock) {}
        bool BeforeFrame(GameApp&, int) override {
            starts.push_back(clock_.Milliseconds());
            return true;
        }
        bool AfterFrame(GameApp& app, int frame) override {
            if (frame == 3 || frame == 6) {
                Settings s = app.Current();
                s.slowGame = frame == 3;
                app.Change(s);
            }
            return frame < 9;
        }
        std::vector<std::uint32_t> starts;

    private:
        platform::ManualClock& clock_;
    } switcher(hp.Clock());
    EXPECT_EQ(Run(&switcher).frames, 9);
    EXPECT_EQ(switcher.starts, (std::vector<std::uint32_t>{15, 30, 45, 65, 85, 105, 120, 135, 150}));
}

TEST_F(RunGameTest, ClockGoingBackwardsRestartsTheCount) {
    WriteStartPictures(dir.Path());
    hp.Clock().Set(100000);
    std::vector<std::uint32_t> starts;
    FrameCounter counter(5, [&](int frame) {
        // Frame 2 runs with the clock put back to 50 ms.
        if (frame == 2) hp.Clock().Set(50);
        starts.push_back(hp.Clock().Milliseconds());
    });
    EXPECT_EQ(Run(&counter).frames, 5);
    // The step back counts as no time passed, so frame 3 runs 15 ms after frame 2, and the pace
    // holds after it: no waiting for the clock to climb back to 100,030.
    EXPECT_EQ(starts, (std::vector<std::uint32_t>{100015, 50, 65, 80, 95}));
}

// Steps of the rules' length against the clock: each frame costs the clock some time, now
// less than a step, now more, and the pace still holds over a minute. Step n never starts before
// n steps have passed, nor a whole step after, so a minute holds exactly its count of steps.
TEST_F(RunGameTest, StepsKeepTheClocksPaceWhateverEachFrameCosts) {
    WriteStartPictures(dir.Path());
    struct Case {
        bool slow;
        std::uint32_t step;
        std::vector<std::uint32_t> costs;  // the clock's advance during each frame, in turn
        int stepsInAMinute;
    };
    const Case cases[] = {
        {false, 15, {4, 17}, 4000},
        {false, 15, {14, 1, 16, 9}, 4000},
        {true, 20, {3, 22}, 3000},
        {true, 20, {21, 2, 19}, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << ", first cost " << c.costs.front() << " of "
                                          << c.costs.size());
        platform::HeadlessPlatform own;
        own.Files().SetExecutableDirectory(dir.Path());
        own.Clock().Set(0xFFFF8000u);  // the minute crosses the wrap
        const std::uint32_t start = own.Clock().Milliseconds();
        std::vector<std::uint32_t> starts;
        class Costly : public FrameObserver {
        public:
            Costly(platform::ManualClock& clock, const Case& c, std::vector<std::uint32_t>& starts)
                : clock_(clock), c_(c), starts_(starts) {}
            bool BeforeFrame(GameApp&, int) override {
                starts_.push_back(clock_.Milliseconds());
                return true;
            }
            bool AfterFrame(GameApp&, int frame) override {
                clock_.Advance(c_.costs[static_cast<std::size_t>(frame - 1) % c_.costs.size()]);
                return frame < c_.stepsInAMinute + 10;
            }

        private:
            platform::ManualClock& clock_;
            const Case& c_;
            std::vector<std::uint32_t>& starts_;
        } costly(own.Clock(), c, starts);
        RunOptions options;
        options.seeded = true;
        options.observer = &costly;
        options.settings.slowGame = c.slow;
        RunGame(own.Services(), options);
        ASSERT_EQ(starts.size(), static_cast<std::size_t>(c.stepsInAMinute + 10));
        for (std::size_t i = 0; i < starts.size(); ++i) {
            const std::uint32_t since = starts[i] - start;
            const std::uint32_t due = c.step * static_cast<std::uint32_t>(i + 1);
            ASSERT_GE(since, due) << "step " << i + 1 << " ran early";
            ASSERT_LT(since, due + c.step) << "step " << i + 1 << " fell a whole step behind";
        }
        // So the minute's last step starts with the minute, within a step.
        const std::uint32_t last = starts[static_cast<std::size_t>(c.stepsInAMinute - 1)] - start;
        EXPECT_GE(last, 60000u);
        EXPECT_LT(last, 60000u + c.step);
    }
}

// After a stall the loop runs at most four steps back to back and gives up the rest of what it
// owes, saying so in the frame figures; the pace then goes on from the stall.
TEST_F(RunGameTest, AStallIsCaughtUpFourStepsAtMostAndTheRestDropped) {
    WriteStartPictures(dir.Path());
    struct Case {
        std::uint32_t stall;
        std::vector<std::uint32_t> after;  // the starts of frames 11 to 16
        const char* said;                  // in the frame figures; null: no backlog dropped
    };
    const Case cases[] = {
        // Frame 10 starts at 150 and takes the clock to 150 + stall.
        {44, {194, 194, 195, 210, 225, 240}, nullptr},
        {60, {210, 210, 210, 210, 225, 240}, nullptr},
        {1000, {1150, 1150, 1150, 1150, 1155, 1170}, "backlog dropped 1 times, 930 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stall);
        platform::HeadlessPlatform own;
        own.Files().SetExecutableDirectory(dir.Path());
        std::vector<std::uint32_t> starts;
        FrameCounter counter(16, [&](int) { starts.push_back(own.Clock().Milliseconds()); });
        class Stall : public FrameObserver {
        public:
            Stall(FrameCounter& counter, platform::ManualClock& clock, std::uint32_t ms)
                : counter_(counter), clock_(clock), ms_(ms) {}
            bool BeforeFrame(GameApp& app, int frame) override { return counter_.BeforeFrame(app, frame); }
            bool AfterFrame(GameApp& app, int frame) override {
                if (frame == 10) clock_.Advance(ms_);
                return counter_.AfterFrame(app, frame);
            }

        private:
            FrameCounter& counter_;
            platform::ManualClock& clock_;
            std::uint32_t ms_;
        } stall(counter, own.Clock(), c.stall);
        RunOptions options;
        options.seeded = true;
        options.observer = &stall;
        options.frameStats = true;
        ::testing::internal::CaptureStderr();
        RunGame(own.Services(), options);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(starts.size(), 16u);
        EXPECT_EQ(std::vector<std::uint32_t>(starts.begin() + 10, starts.end()), c.after);
        if (c.said) {
            EXPECT_NE(printed.find(c.said), std::string::npos) << printed;
        } else {
            EXPECT_EQ(printed.find("backlog dropped"), std::string::npos) << printed;
        }
    }
}

// The figures --frame-stats prints: one line per scene, at its end and at the end of the run,
// naming the scene and counting every frame it showed; nothing without the option.
TEST_F(RunGameTest, FrameStatsPrintOneLineForEachSceneOnlyWhenAsked) {
    WriteStartPictures(dir.Path());
    WriteTownPictures(dir.Path());
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "not asked");
        platform::HeadlessPlatform platform;
        platform.Files().SetExecutableDirectory(dir.Path());
        // Enter skips the logo, then leaves the title, which fades out to the town.
        FrameCounter counter(80, [&](int frame) {
            platform.Keyboard().SetKey(key::Return, (frame >= 3 && frame <= 5) || (frame >= 25 && frame <= 27));
        });
        RunOptions options;
        options.seeded = true;
        options.observer = &counter;
        options.frameStats = asked;
        ::testing::internal::CaptureStderr();
        const RunOutcome outcome = RunGame(platform.Services(), options);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(outcome.frames, 80);
        std::vector<std::string> scenes;
        int frames = 0;
        std::size_t at = 0;
        while ((at = printed.find("frame stats: ", at)) != std::string::npos) {
            const std::size_t end = printed.find('\n', at);
            const std::string line = printed.substr(at, end - at);
            at = end;
            const std::size_t nameEnd = line.find(": ", 13);
            ASSERT_NE(nameEnd, std::string::npos) << line;
            scenes.push_back(line.substr(13, nameEnd - 13));
            frames += std::stoi(line.substr(nameEnd + 2));
            EXPECT_NE(line.find(" frames, interval median "), std::string::npos) << line;
            EXPECT_NE(line.find(" ms, over 20 ms "), std::string::npos) << line;
        }
        if (!asked) {
            EXPECT_TRUE(scenes.empty()) << printed;
            continue;
        }
        EXPECT_EQ(scenes, (std::vector<std::string>{"title", "town"}));
        EXPECT_EQ(frames, 80);
    }
}

// How a data file is spoilt before the start.
enum class Damage { Missing, Empty, Truncated, NotAnImage, CutInSecondChunk, LongSecondChunk };

struct StartFailure {
    const char* missing;
    Damage damage;
    const char* firstMessage;
    const char* lastMessage;
};

void Spoil(const std::string& folder, const std::string& name, Damage damage) {
    const bool sound = name == "E_3" || name == "Regend";
    const std::string path = folder + (sound ? "/" : "/picture/") + name + (sound ? ".sts" : ".spp");
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    switch (damage) {
        case Damage::Missing: std::remove(path.c_str()); return;
        case Damage::Empty: bytes.clear(); break;
        case Damage::Truncated: bytes.resize(bytes.size() / 3); break;
        case Damage::NotAnImage: bytes.assign(200, 0x41); break;
        // The chunk after a PNG's header starts at byte 33 (stored inverted).
        case Damage::CutInSecondChunk: bytes.resize(43); break;
        case Damage::LongSecondChunk:
            for (int i = 0; i < 4; ++i) bytes[33 + i] = static_cast<std::uint8_t>(~(1000000u >> (24 - 8 * i)));
            break;
    }
    WriteBytes(path, bytes);
}

// A sound cut short still starts (it ends quietly where its data ends); one that is empty or not
// a sound at all stops the start.
TEST_F(RunGameTest, DamagedDataEndsWithItsMessage) {
    constexpr const char* kStart = "デバイスの初期化でエラーが発生しました";
    constexpr const char* kScene = "Scene Error:ゲームを終了します。";
    constexpr const char* kPicture = "エラー[100]:作成でエラーが発生しました。";
    const StartFailure cases[] = {
        {"DEMIROP", Damage::Missing, kStart, nullptr},     {"DEMIROP", Damage::Truncated, kStart, nullptr},
        {"white", Damage::Empty, kStart, nullptr},         {"title", Damage::Missing, kScene, kPicture},
        {"title", Damage::Empty, kScene, kPicture},        {"title", Damage::Truncated, kScene, kPicture},
        {"corp", Damage::NotAnImage, kScene, kPicture},    {"E_3", Damage::Missing, kStart, nullptr},
        {"E_3", Damage::NotAnImage, kStart, nullptr},      {"Regend", Damage::Empty, kStart, nullptr},
    };
    for (const StartFailure& c : cases) {
        TempDir folder;
        platform::HeadlessPlatform platform;
        platform.Files().SetExecutableDirectory(folder.Path());
        ScopedCurrentDir inside(folder.Path());
        WriteStartPictures(folder.Path());
        WriteStartSounds(folder.Path());
        Spoil(folder.Path(), c.missing, c.damage);
        FrameCounter counter(50);
        RunOptions options;
        options.observer = &counter;
        const RunOutcome outcome = RunGame(platform.Services(), options);
        EXPECT_TRUE(outcome.failed) << c.missing << " " << static_cast<int>(c.damage);
        const auto& messages = platform.Window().Messages();
        ASSERT_FALSE(messages.empty()) << c.missing;
        EXPECT_EQ(messages.front().text, Utf8(c.firstMessage)) << c.missing;
        if (c.lastMessage) {
            ASSERT_EQ(messages.size(), 2u) << c.missing;
            EXPECT_EQ(messages.back().text, Utf8(c.lastMessage)) << c.missing;
            EXPECT_EQ(messages.back().caption, Utf8("エラー")) << c.missing;
            EXPECT_EQ(messages.front().caption, "Error") << c.missing;
        } else {
            EXPECT_EQ(outcome.frames, 0) << c.missing << ": no frame runs after a failed start";
        }
    }
}

// How a file is spoilt for the load-failure table: the game's own file, changed in place.
enum class Spoilt { Empty, CutShort, Garbage, NotInverted };

void SpoilFile(const std::string& path, Spoilt damage, std::size_t cutAt) {
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    switch (damage) {
        case Spoilt::Empty: bytes.clear(); break;
        case Spoilt::CutShort: bytes.resize(cutAt); break;
        case Spoilt::Garbage:
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 151 + 7);
            break;
        case Spoilt::NotInverted:
            for (auto& b : bytes) b = static_cast<std::uint8_t>(~b);
            break;
    }
    WriteBytes(path, bytes);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A damaged file is named once on standard error with what is wrong with it, and the game goes
// on exactly as it did without that line: the title's picture ends the game with its two boxes,
// a book picture leaves its book blank and the game running, a sound stops the start.
TEST_F(RunGameTest, DamagedFilesAreNamedOnceWithTheirReason) {
    constexpr const char* kStart = "デバイスの初期化でエラーが発生しました";
    constexpr const char* kScene = "Scene Error:ゲームを終了します。";
    constexpr const char* kPicture = "エラー[100]:作成でエラーが発生しました。";
    constexpr const char* kNotPicture = "not a picture the game can read (";
    constexpr const char* kPlainPicture = "not a picture the game can read: a plain picture file";
    constexpr const char* kNotSound = "not a sound the game can read (";
    constexpr const char* kPlainSound = "not a sound the game can read: a plain sound file";
    struct Case {
        const char* file;  // under the game's folder
        Spoilt damage;
        std::size_t cutAt;     // for CutShort
        const char* reason;    // the start of the reason; nullptr: nothing is said
        const char* messages[2];  // the boxes shown, in order
    };
    const Case cases[] = {
        {"picture/title.spp", Spoilt::Empty, 0, "the file is empty", {kScene, kPicture}},
        {"picture/title.spp", Spoilt::CutShort, 60, "cut short (", {kScene, kPicture}},
        {"picture/title.spp", Spoilt::Garbage, 0, kNotPicture, {kScene, kPicture}},
        {"picture/title.spp", Spoilt::NotInverted, 0, kPlainPicture, {kScene, kPicture}},
        // Read by two parts of the start, and named once.
        {"picture/white.spp", Spoilt::Garbage, 0, kNotPicture, {kStart}},
        {"picture/P_3.spp", Spoilt::Empty, 0, "the file is empty", {}},
        {"picture/B_P_3.spp", Spoilt::CutShort, 40, "cut short (", {}},
        {"picture/P_8.spp", Spoilt::Garbage, 0, kNotPicture, {}},
        {"picture/B_P_0.spp", Spoilt::NotInverted, 0, kPlainPicture, {}},
        {"E_3.sts", Spoilt::Empty, 0, "the file is empty", {kStart}},
        {"E_3.sts", Spoilt::CutShort, 30, "cut short (WAVE format block cut short)", {kStart}},
        {"Regend.sts", Spoilt::Garbage, 0, kNotSound, {kStart}},
        {"Regend.sts", Spoilt::NotInverted, 0, kPlainSound, {kStart}},
        // Cut inside its samples, a sound plays what it has: it loads, and says so.
        {"E_3.sts", Spoilt::CutShort, 400, nullptr, {}},
    };
    constexpr int kFrames = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " damage " + std::to_string(static_cast<int>(c.damage)));
        TempDir folder;
        platform::HeadlessPlatform platform;
        platform.Files().SetExecutableDirectory(folder.Path());
        ScopedCurrentDir inside(folder.Path());
        WriteStartPictures(folder.Path());
        WriteTownPictures(folder.Path());
        WriteStartSounds(folder.Path());
        const std::string path = folder.Path() + "/" + c.file;
        SpoilFile(path, c.damage, c.cutAt);
        FrameCounter counter(kFrames);
        RunOptions options;
        options.observer = &counter;
        testing::internal::CaptureStderr();
        const RunOutcome outcome = RunGame(platform.Services(), options);
        const std::string said = testing::internal::GetCapturedStderr();

        std::vector<std::string> shown;
        for (const auto& message : platform.Window().Messages()) shown.push_back(message.text);
        std::vector<std::string> expected;
        for (const char* message : c.messages)
            if (message) expected.push_back(Utf8(message));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(outcome.failed, !expected.empty());
        if (expected.empty()) {
            EXPECT_EQ(outcome.frames, kFrames) << "the game runs on";
        }
        if (!c.reason) {
            EXPECT_EQ(said.find("cannot load"), std::string::npos) << said;
            EXPECT_NE(said.find("tessaloon: " + path + ": cut short; plays the first 0.0 s\n"), std::string::npos)
                << said;
            EXPECT_EQ(Occurrences(said, path), 1u) << "named once: " << said;
            continue;
        }
        EXPECT_NE(said.find("tessaloon: cannot load " + path + ": " + c.reason), std::string::npos) << said;
        EXPECT_EQ(Occurrences(said, path), 1u) << "named once: " << said;
        EXPECT_EQ(Occurrences(said, "cannot load"), 1u) << "only the damaged file: " << said;
    }
}

// The title's tune, streamed, stops where its data is damaged; the read-ahead thread finds it and
// the game names it once on standard error, with the time, while the title goes on.
TEST_F(RunGameTest, StreamedTuneStoppedByDamageIsNamedOnceWithTheTime) {
    WriteStartPictures(dir.Path());
    soundtest::Bytes ogg = soundtest::EncodeOgg(soundtest::Tone(8.0), 2, 44100);
    for (std::size_t i = ogg.size() / 2; i < ogg.size() / 2 + 64; ++i) ogg[i] = static_cast<std::uint8_t>(~ogg[i]);
    const double stopsAt = static_cast<double>(soundtest::DecodeOgg(ogg).size()) / 4 / 44100;
    ASSERT_LT(stopsAt, 7.0) << "the fixture lost nothing";
    const std::string path = dir.Path() + "/Opng.sts";
    WriteBytes(path, soundtest::Inverted(ogg));
    // Frames of 15 ms, pulled as the replay runner pulls them: the whole tune and more.
    FrameCounter counter(600, [this](int) { hp.Audio().PullMilliseconds(15); });
    testing::internal::CaptureStderr();
    const RunOutcome outcome = Run(&counter);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.frames, 600);
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.1f", stopsAt);
    EXPECT_NE(said.find("tessaloon: " + path + ": damaged at " + seconds + " s; the tune stops there\n"),
              std::string::npos)
        << said;
    EXPECT_EQ(Occurrences(said, path), 1u) << "named once: " << said;
}

// The slower game of the assists: the same frames, 20 ms apart instead of 15.
TEST_F(RunGameTest, TheSlowerGameRunsItsFramesTwentyMillisecondsApart) {
    WriteStartPictures(dir.Path());
    for (const bool slow : {false, true}) {
        SCOPED_TRACE(slow ? "slow" : "as ever");
        platform::HeadlessPlatform own;
        own.Files().SetExecutableDirectory(dir.Path());
        FrameCounter counter(41);
        RunOptions options;
        options.seeded = true;
        options.observer = &counter;
        options.settings.slowGame = slow;
        const std::uint32_t start = own.Clock().Milliseconds();
        const RunOutcome outcome = RunGame(own.Services(), options);
        EXPECT_EQ(outcome.frames, 41);
        EXPECT_EQ(own.Clock().Milliseconds() - start, (slow ? 20u : 15u) * 41u) << "one interval before each frame";
    }
}

TEST_F(RunGameTest, ClosingTheWindowEndsWithoutError) {
    WriteStartPictures(dir.Path());
    class Closer : public FrameObserver {
    public:
        bool BeforeFrame(GameApp&, int frame) override { return frame < 4; }
        bool AfterFrame(GameApp&, int) override { return true; }
    } closer;
    const RunOutcome outcome = Run(&closer);
    EXPECT_FALSE(outcome.failed);
    EXPECT_EQ(outcome.frames, 3);
}

}  // namespace
