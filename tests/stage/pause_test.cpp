#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/press_tracker.h"
#include "platform/input_sources.h"
#include "progress/player_profile.h"
#include "stage/stage_describe.h"
#include "stage/stage_scene.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

// Area 1 on the headless platform, stepped through the scene's own update as the application
// does, with a fixed seed.
class PauseTest : public ::testing::Test {
protected:
    PauseTest() { WriteStagePictures(f.dir.Path()); }
    void Build(std::uint32_t seed) {
        f.app->random.Seed(seed);
        stage = std::make_unique<StageScene>(f.app->Context(), 1);
        ASSERT_TRUE(stage->IsOk());
        while (stage->phase != StagePhase::Play) Step();
    }
    SceneCode Step(std::initializer_list<int> keys = {}) {
        f.hp.Keyboard().ReleaseAll();
        for (int k : keys) f.hp.Keyboard().SetKey(k, true);
        presses.Feed(ReadHeld(f.app->input));
        const SceneCode code = stage->Update(presses.Current());
        f.app->input.EndFrame();
        return code;
    }
    void Press(int k) {
        Step({k});
        Step();
    }
    // Frames of play: a note every fourth frame, a turn left and right now and then.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i, ++played) {
            if (played % 4 == 0) Step({key::Z});
            else if (played % 50 < 10) Step({key::Left});
            else if (played % 50 >= 25 && played % 50 < 35) Step({key::Right});
            else Step();
        }
    }

    AppFixture f;
    PressTracker presses;
    std::unique_ptr<StageScene> stage;
    int played = 0;
};

// Paused, the area stands still: no frame counted, no random number drawn, nothing moved; once
// resumed it goes on exactly as a game that never paused.
TEST_F(PauseTest, APausedFrameAdvancesNothingAndResumingGoesOnAsIfNeverPaused) {
    Build(42);
    Play(302);
    const std::string unpaused = DescribeStage(*stage) + " " + std::to_string(stage->phaseFrames);
    const int nextRandom = f.app->random.Next();

    played = 0;
    Build(42);
    Play(150);
    const struct {
        const char* how;
        std::vector<int> keys;  // each pressed and let go
    } pauses[] = {
        {"Esc, then Esc", {key::Escape, key::Escape}},
        {"Enter, Down, Up, then Z on Resume", {key::Return, key::Down, key::Up, key::Z}},
        {"Esc, the help, Esc, Esc", {key::Escape, key::F1, key::Escape, key::Escape}},
    };
    for (const auto& p : pauses) {
        SCOPED_TRACE(p.how);
        const std::string before = DescribeStage(*stage);
        const int frames = stage->phaseFrames;
        Step({p.keys[0]});
        ASSERT_TRUE(stage->Paused());
        for (std::size_t i = 1; i < p.keys.size(); ++i) {
            for (int n = 0; n < 20; ++n) Step();
            EXPECT_EQ(stage->phaseFrames, frames) << "paused frames are not counted";
            // The last key resumes: the frame after it is played.
            if (i + 1 < p.keys.size()) Press(p.keys[i]);
            else Step({p.keys[i]});
        }
        EXPECT_FALSE(stage->Paused());
        EXPECT_EQ(stage->phaseFrames, frames);
        EXPECT_EQ(DescribeStage(*stage), before) << "nothing moved while paused";
    }
    Play(152);
    EXPECT_EQ(DescribeStage(*stage) + " " + std::to_string(stage->phaseFrames), unpaused);
    EXPECT_EQ(f.app->random.Next(), nextRandom) << "no random number was drawn while paused";
}

// The state lines show the panel and its row while it stands, and nothing of it otherwise.
TEST_F(PauseTest, TheStateLinesShowThePanelAndItsRow) {
    Build(7);
    EXPECT_EQ(DescribeStage(*stage).find("pause"), std::string::npos);
    Step({key::Escape});
    EXPECT_NE(DescribeStage(*stage).find(",\"pause\":true,\"pauseRow\":0,"), std::string::npos);
    Step();
    Press(key::Down);
    EXPECT_NE(DescribeStage(*stage).find(",\"pause\":true,\"pauseRow\":1,"), std::string::npos);
    Press(key::Up);
    Press(key::Up);
    EXPECT_EQ(stage->PauseRow(), PauseOverlay::RowReturn) << "Up from the first row wraps to the last";
}

// Back to the town ends the run as a fall does: the stars gathered in the area are lost, the
// player's own are kept. The results and the fades do not pause.
TEST_F(PauseTest, ReturningToTheTownLosesTheAreasStars) {
    Build(7);
    f.app->profile->stars = 77;
    stage->starField.chargeStars = 40;
    stage->poet.stars = 12;
    Press(key::Escape);
    Press(key::Up);
    ASSERT_EQ(stage->PauseRow(), PauseOverlay::RowReturn);
    Step({key::Z});
    EXPECT_FALSE(stage->Paused());
    SceneCode code = SceneCode::Stay;
    for (int i = 0; i < 20 && code == SceneCode::Stay; ++i) code = Step({key::Escape});
    EXPECT_EQ(code, SceneCode::ToHub);
    EXPECT_FALSE(stage->Paused()) << "the fade-out does not pause";
    EXPECT_EQ(f.app->profile->stars, 77);
}

}  // namespace
