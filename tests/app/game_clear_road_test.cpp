// The road from the final creature to the staff roll, played through GameApp on the headless
// platform as a player would: Voice notes bring the creature down, the poet flies into the gate,
// the town opens on the painter girl, twenty presses, the ending.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app_fixture.h"
#include "hub/hub_description.h"
#include "hub/hub_scene.h"
#include "hub/painter_girl_window.h"
#include "platform/input_sources.h"
#include "stage/stage_scene.h"
#include "stage/stage_fixture.h"
#include "test_support.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

class GameClearRoadTest : public ::testing::Test {
protected:
    GameClearRoadTest() {
        WriteStagePictures(f.dir.Path());
        WriteTownPictures(f.dir.Path());
        // Built again so that the picture books find their pictures.
        f.app.reset();
        f.app = std::make_unique<GameApp>(f.hp.Services());
    }

    std::string Scene() const { return f.app->CurrentScene() ? f.app->CurrentScene()->KindName() : "none"; }
    StageScene& Stage() { return static_cast<StageScene&>(*f.app->CurrentScene()); }
    HubWindowView Town() const { return DescribeHub(static_cast<const HubScene&>(*f.app->CurrentScene())); }

    // Area 6 as it stands once its boss has come: the final creature present, the gate open.
    void StartWithTheFinalCreature() {
        f.Frame();
        f.app->SetScene(std::make_unique<StageScene>(f.app->Context(), 6,
                                                     StageScene::Opening::BossPresent));
        ASSERT_TRUE(f.app->CurrentScene()->IsOk());
    }

    // The arrow keys that steer the poet toward a point, plus `extra`.
    std::vector<int> Toward(float x, float y, int extra = 0) {
        const Poet& poet = Stage().GetPoet();
        std::vector<int> keys;
        if (x > poet.x + 4) keys.push_back(key::Right);
        if (x < poet.x - 4) keys.push_back(key::Left);
        if (y > poet.y + 4) keys.push_back(key::Down);
        if (y < poet.y - 4) keys.push_back(key::Up);
        if (extra) keys.push_back(extra);
        return keys;
    }

    void Frame(const std::vector<int>& keys) {
        f.hp.Keyboard().ReleaseAll();
        for (int k : keys) f.hp.Keyboard().SetKey(k, true);
        f.app->RunFrame();
    }

    // Presses OK (Z) on every other frame until the scene is `scene`, at most `frames` frames;
    // `heard` counts the presses made while the painter girl's window is talking, the only
    // presses she takes (none while she slides in or out, nor while the town fades).
    bool PressUntil(const std::string& scene, int frames, int* heard = nullptr) {
        for (int i = 0; i < frames && Scene() != scene; ++i) {
            const bool down = i % 2 == 0;
            if (down && heard && Scene() == "hub" && Town().window == std::string("painterGirl") &&
                Town().StateAs<PainterGirlState>() == PainterGirlState::Talking)
                ++*heard;
            Frame(down ? std::vector<int>{key::Z} : std::vector<int>{});
        }
        return Scene() == scene;
    }

    AppFixture f;
};

TEST_F(GameClearRoadTest, DefeatingTheFinalCreatureLeadsThroughThePainterGirlToTheEnding) {
    StartWithTheFinalCreature();
    // Knocked off the creature at the start, the poet flies back level with it, turns left and
    // plays the Voice at it until it has fallen.
    for (int frame = 1; frame <= 2600 && !f.app->session.gameCleared; ++frame) {
        std::vector<int> keys;
        if (frame >= 60 && frame <= 93) keys.push_back(key::Up);
        if (frame >= 100 && frame <= 101) keys.push_back(key::Left);
        if (frame >= 110 && frame % 4 == 2) keys.push_back(key::Z);
        Frame(keys);
        ASSERT_EQ(Scene(), "stage") << "frame " << frame;
    }
    ASSERT_TRUE(f.app->session.gameCleared) << "the creature did not fall";

    // Into the gate; the clear result is typed out and Z leaves it.
    for (int frame = 0; frame < 3000 && Stage().phase == StagePhase::Play; ++frame)
        Frame(Toward(Stage().gate.x, Stage().gate.y));
    ASSERT_NE(Stage().phase, StagePhase::Play) << "the poet never reached the gate";
    ASSERT_TRUE(PressUntil("hub", 2000));

    // The town opens on the painter girl; she needs twenty presses before the ending.
    for (int i = 0; i < 60 && Town().window != std::string("painterGirl"); ++i) Frame({});
    ASSERT_EQ(Town().window, std::string("painterGirl"));
    int heard = 0;
    ASSERT_TRUE(PressUntil("ending", 400, &heard));
    EXPECT_EQ(heard, 20) << "nineteen lines, then the press that ends her talk";
}

TEST_F(GameClearRoadTest, FallingWhileTheFinalCreatureLivesLeadsBackToTheTownMenu) {
    StartWithTheFinalCreature();
    // The poet flies into the creature again and again until she falls; Z then leaves the down
    // result.
    for (int frame = 1; frame <= 6000 && Stage().phase != StagePhase::Down; ++frame) {
        const Enemy* creature = nullptr;
        for (const auto& enemy : Stage().enemyField.enemies)
            if (enemy->Kind() == EnemyKind::FinalCreature) creature = enemy.get();
        ASSERT_NE(creature, nullptr) << "frame " << frame;
        Frame(Toward(creature->x, creature->y));
    }
    ASSERT_EQ(Stage().phase, StagePhase::Down) << "the poet never fell";
    ASSERT_TRUE(PressUntil("hub", 2000));
    EXPECT_FALSE(f.app->session.gameCleared);
    for (int i = 0; i < 60 && Town().windowState != 2; ++i) Frame({});
    EXPECT_EQ(Town().window, std::string("menu"));
}

}  // namespace
