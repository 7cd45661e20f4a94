/*
 * Checks when the boss of the last area counts as beaten, and how it looks while it pulses,
 * flashes and dies. The first tests drive an enemy field directly: they summon the creature, harm
 * it or make it vanish, step the updates, and read the cleared flag and the current tune from the
 * app's session. One test draws a lone creature into a recorded frame and measures the quad. The
 * last group steps a whole stage scene by key presses and leaves it by the gate or after a fall.
 * Several outcomes are read only after the field or scene is destroyed, because a creature still
 * dying at that moment must count too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "input/press_tracker.h"
#include "app/sound_ids.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "platform/input_sources.h"
#include "stage/enemies/final_creature.h"
#include "stage/enemy_field.h"
#include "stage/item.h"
#include "stage/stage_scene.h"
#include "stage/star_field.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

class FinalCreatureTest : public ::testing::Test {
protected:
    StageFixture s;
};

TEST_F(FinalCreatureTest, OnlyADefeatByThePoetStopsTheTuneAndClearsTheGame) {
    StarField stars(s.App().device, s.context, 1024, 1024);
    ItemField items(s.App().device, s.context, 1024, 1024);
    // Counts in updates: dying takes 101 of them, so 101 sees the creature removed and 30 leaves
    // it in the middle of dying.
    const auto run = [&](EnemyField& field, int frames) {
        for (int i = 0; i < frames; ++i) field.Update(s.poet->GetPosition(), stars, items, true);
    };
    const struct {
        const char* what;
        // The Enemy reference points into the field's own list and dangles once the creature is
        // removed, so an action must finish with it before running 101 updates.
        std::function<void(EnemyField&, Enemy&)> act;
        // Decides both checks below: the flag itself, and whether the tune has stopped or still
        // plays.
        bool cleared;
    } cases[] = {
        {"defeated by notes, then removed after dying",
         [&](EnemyField& f, Enemy& b) { b.TakeDamage(500); run(f, 101); }, true},
        {"worn down by notes and finished by the barrier",
         [&](EnemyField& f, Enemy& b) { b.TakeDamage(450); b.Kill(true); run(f, 101); }, true},
        {"defeated, and the poet leaves through the gate before it has finished dying",
         [&](EnemyField& f, Enemy& b) { b.TakeDamage(500); run(f, 30); f.VanishAll(); run(f, 101); }, true},
        {"defeated, and the stage ends while it is still dying",
         [&](EnemyField& f, Enemy& b) { b.TakeDamage(500); run(f, 30); }, true},
        {"made to vanish as the poet leaves through the gate",
         [&](EnemyField& f, Enemy&) { f.VanishAll(); run(f, 101); }, false},
        {"only hurt, and the stage ends with it alive",
         [&](EnemyField& f, Enemy& b) { b.TakeDamage(499); run(f, 50); }, false},
        {"untouched while the stage ends after a fall", [&](EnemyField& f, Enemy&) { run(f, 10); }, false},
    };
    for (const auto& c : cases) {
        // The app outlives each case, so the flag and the tune are put back here; otherwise one
        // cleared case would make the next look cleared as well.
        s.App().session.gameCleared = false;
        s.App().PlayBgm(kBgmRegend, true);
        auto field = std::make_unique<EnemyField>(s.App().device, s.context, 1024, 1024);
        field->AddSpawner(30, 30, 150);
        // Must come before SummonBoss, which is given a position but no kind.
        field->bossKind = EnemyKind::FinalCreature;
        field->SummonBoss(s.poet->GetPosition());
        ASSERT_EQ(field->enemies.size(), 1u);
        c.act(*field, *field->enemies.front());
        // The stage's end comes in the order end, then destruction, and the checks wait for both.
        // With 500 damage and 30 updates the creature is still in the list here, yet the game must
        // end up cleared; with 499 damage it is alive and must not.
        field->EndStage();
        field.reset();
        EXPECT_EQ(s.App().session.gameCleared, c.cleared) << c.what;
        EXPECT_EQ(s.App().currentBgm, c.cleared ? kBgmNone : kBgmRegend) << c.what;
    }
}

TEST_F(FinalCreatureTest, ItsDefeatIsReportedOnTheHundredAndFirstUpdate) {
    StarField stars(s.App().device, s.context, 1024, 1024);
    ItemField items(s.App().device, s.context, 1024, 1024);
    EnemyField field(s.App().device, s.context, 1024, 1024);
    field.AddSpawner(30, 30, 150);
    field.bossKind = EnemyKind::FinalCreature;
    field.SummonBoss(s.poet->GetPosition());
    // Added behind the boss, so front() is the boss until it is removed and the wanderer
    // afterwards.
    field.enemies.push_back(field.Create(EnemyKind::Wanderer, 900, 900, s.Turn()));
    field.enemies.front()->TakeDamage(500);
    // Stops one update short: after 100 the boss is still listed and nothing is reported. The next
    // update removes it, sets the flag and sends the wanderer into dying, all at once.
    for (int i = 0; i < 100; ++i) field.Update(s.poet->GetPosition(), stars, items, true);
    EXPECT_FALSE(s.App().session.gameCleared);
    ASSERT_EQ(field.enemies.size(), 2u) << "still dying";
    field.Update(s.poet->GetPosition(), stars, items, true);
    EXPECT_TRUE(s.App().session.gameCleared);
    ASSERT_EQ(field.enemies.size(), 1u);
    EXPECT_TRUE(field.enemies.front()->Is(EnemyState::Dying)) << "a fallen boss takes the rest with it";
    EXPECT_FALSE(field.spawningAllowed);
}

TEST_F(FinalCreatureTest, PulseFlashAndDeathInThePicture) {
    Texture sheet(s.App().device);
    ASSERT_TRUE(Succeeded(sheet.LoadSpp((s.f.dir.Path() + "/picture/enemy.spp").c_str(), 64, 64, 4, 16, 0xFF000000u)));
    Sprite sprite(s.App().device);
    // Draws one enemy as a complete frame and returns the last quad recorded. The frame has to be
    // presented before LastFrame is read.
    const auto drawn = [&](const Enemy& e, FadeLevel fade) {
        s.f.hp.Renderer().Clear(0);
        sprite.Begin();
        e.Draw(sheet, sprite, fade, s.View());
        sprite.End();
        s.f.hp.Renderer().Present();
        return s.f.hp.Renderer().LastFrame().quads.back();
    };
    // Measures the top edge between its two corners rather than along x, so the result holds for a
    // turned quad as well.
    const auto width = [](const platform::DisplayListRenderer::Quad& q) {
        return std::hypot(q.corners[1].x - q.corners[0].x, q.corners[1].y - q.corners[0].y);
    };
    const struct {
        const char* what;
        std::function<void(FinalCreature&)> prepare;
        // Without a level the creature keeps its own colours. Level 100 sets red, green and blue
        // to 100 (0x64) and hides the pulse, but leaves the alpha to the dying fade.
        FadeLevel fade;
        // Alpha, red, green, blue from the top byte down. The pulse is in the blue: 00 at counter
        // 0, 7F at 32, FF at 64, down to 12 at 124. A hit puts FF in the green, which falls to 7F
        // after 16 updates and 00 after 32, while red stays at FE and the blue pulse runs on.
        platform::Argb colour;
        float width;
    } cases[] = {
        {"start of the pulse", [](FinalCreature&) {}, std::nullopt, 0xFFFF0000u, 128},
        {"pulse rising", [](FinalCreature& e) { e.stateCounter = 32; }, std::nullopt, 0xFFFF007Fu, 128},
        {"pulse at its top", [](FinalCreature& e) { e.stateCounter = 64; }, std::nullopt, 0xFFFF00FFu, 128},
        {"pulse falling", [](FinalCreature& e) { e.stateCounter = 124; }, std::nullopt, 0xFFFF0012u, 128},
        {"hit: full green flash", [](FinalCreature& e) { e.TakeDamage(1); }, std::nullopt, 0xFFFEFF00u, 128},
        {"flash half faded", [&](FinalCreature& e) { e.TakeDamage(1); for (int i = 0; i < 16; ++i) e.Update(s.Turn()); },
         std::nullopt, 0xFFFE7F2Fu, 128},  // counter 14 after the hurt: blue 2F
        {"flash gone after 32 frames", [&](FinalCreature& e) { e.TakeDamage(1); for (int i = 0; i < 32; ++i) e.Update(s.Turn()); },
         std::nullopt, 0xFFFE006Fu, 128},  // counter 30: blue 6F
        {"halfway through dying: half faded, twice as large",
         [&](FinalCreature& e) { e.Kill(false); for (int i = 0; i < 50; ++i) e.Update(s.Turn()); },
         std::nullopt, 0x7FFF00BFu, 256},  // counter 50: blue BF
        {"faded keeps the dying alpha", [&](FinalCreature& e) { e.Kill(false); for (int i = 0; i < 50; ++i) e.Update(s.Turn()); },
         100, 0x7F646464u, 256},
        {"faded alive", [](FinalCreature&) {}, 100, 0xFF646464u, 128},
    };
    for (const auto& c : cases) {
        // A new creature for each row, so no counter, hit or death carries over from the row
        // before.
        FinalCreature creature(0, 0, 1024, 1024);
        c.prepare(creature);
        const auto q = drawn(creature, c.fade);
        EXPECT_EQ(q.colour, c.colour) << c.what;
        EXPECT_NEAR(width(q), c.width, 0.5f) << c.what;
    }
}

// Area 6 built as it stands once its creature has come: the stage's own opening for tests.
class FinalStageTest : public ::testing::Test {
protected:
    // Seeds the random numbers before the scene is built, so each run opens alike, then steps
    // without keys until play begins. EXPECT is used because a gtest ASSERT returns from the
    // function, which a constructor does not allow.
    FinalStageTest() {
        WriteStagePictures(f.dir.Path());
        f.app->random.Seed(7);
        stage = std::make_unique<StageScene>(f.app->Context(), 6, StageScene::Opening::BossPresent);
        EXPECT_TRUE(stage->IsOk());
        while (stage->phase != StagePhase::Play) Step();
    }
    SceneCode Step(std::initializer_list<int> keys = {}) {
        f.hp.Keyboard().ReleaseAll();
        for (int k : keys) f.hp.Keyboard().SetKey(k, true);
        presses.Feed(ReadHeld(f.app->input));
        return stage->Update(presses.Current());
    }
    // A dying creature still counts as present; this turns false once it has been removed from the
    // list.
    bool BossPresent() const {
        for (const auto& e : stage->enemyField.enemies)
            if (e->Kind() == EnemyKind::FinalCreature) return true;
        return false;
    }
    // Steps until the stage leaves; returns its code.
    SceneCode LeaveWith(int confirmKey) {
        SceneCode code = SceneCode::Stay;
        for (int i = 0; i < 2000 && code == SceneCode::Stay; ++i) code = Step(i % 2 == 0 ? std::initializer_list<int>{confirmKey}
                                                                              : std::initializer_list<int>{});
        return code;
    }

    AppFixture f;
    PressTracker presses;
    // Declared after the app so that it is destroyed first, as it is built on the app's context.
    std::unique_ptr<StageScene> stage;
};

TEST_F(FinalStageTest, OpensWithTheCreatureInTheMiddleAndTheGateOpen) {
    ASSERT_EQ(stage->enemyField.enemies.size(), 1u);
    const Enemy& boss = *stage->enemyField.enemies.front();
    EXPECT_EQ(boss.Kind(), EnemyKind::FinalCreature);
    EXPECT_TRUE(boss.bossMark);
    EXPECT_FLOAT_EQ(boss.x, 1024);
    EXPECT_FLOAT_EQ(boss.y, 1024);
    EXPECT_TRUE(stage->gate.IsOpen());
    EXPECT_TRUE(stage->bossTint);
    EXPECT_FALSE(stage->enemyField.spawningOn);
    EXPECT_EQ(f.app->currentBgm, kBgmRegend);
}

TEST_F(FinalStageTest, DefeatByTheBarrierClearsTheGameAndTheGateLeadsToTheTown) {
    stage->poet.barrier = 1000;  // the poet starts on the creature
    // 200 steps leave room for the 101 updates of dying; the loop ends early once the creature is
    // gone.
    for (int i = 0; i < 200 && BossPresent(); ++i) Step();
    EXPECT_FALSE(BossPresent());
    EXPECT_TRUE(f.app->session.gameCleared);
    EXPECT_EQ(f.app->currentBgm, kBgmNone);
    stage->poet.x = stage->gate.x;
    stage->poet.y = stage->gate.y;
    EXPECT_EQ(LeaveWith(key::Z), SceneCode::ToHub);
    stage.reset();
    EXPECT_TRUE(f.app->session.gameCleared);
}

TEST_F(FinalStageTest, AFallWithTheCreatureAliveLeadsBackToTheTownNotTheEnding) {
    stage->poet.vitality = 1;  // the poet starts on the creature and is hit at once
    Step();
    EXPECT_EQ(stage->poet.state, PoetState::Falling);
    EXPECT_EQ(LeaveWith(key::Return), SceneCode::ToHub);
    // Shows that the creature was alive or dying to the end, so the missing clear below does not
    // come from its absence.
    EXPECT_TRUE(BossPresent());
    stage.reset();
    EXPECT_FALSE(f.app->session.gameCleared);
    EXPECT_EQ(f.app->currentBgm, kBgmRegend);
}

TEST_F(FinalStageTest, LeavingAfterAFallWhileTheFallenCreatureIsStillDyingClearsTheGame) {
    stage->poet.barrier = 1000;  // the poet starts on the creature: the barrier brings it down
    Step();
    // She falls at once: the result takes a key only once its text stands whole, so a longer
    // fall would see the creature gone before the stage can be left.
    stage->poet.SetState(PoetState::Falling, 1);
    // Must reach the result in fewer updates than dying takes, or the creature would be removed
    // and the flag set before the stage is left.
    for (int i = 0; i < 100 && stage->phase != StagePhase::Down; ++i) Step();
    ASSERT_EQ(stage->phase, StagePhase::Down);
    EXPECT_FALSE(f.app->session.gameCleared) << "not before it has gone";
    EXPECT_EQ(LeaveWith(key::Return), SceneCode::ToHub);
    EXPECT_TRUE(BossPresent()) << "still dying as the stage is left";
    stage.reset();
    EXPECT_TRUE(f.app->session.gameCleared);
    EXPECT_EQ(f.app->currentBgm, kBgmNone);
}

TEST_F(FinalStageTest, LeavingThroughTheGateWithTheCreatureAliveIsNoDefeat) {
    stage->poet.x = stage->gate.x;
    stage->poet.y = stage->gate.y;
    Step();
    EXPECT_EQ(stage->phase, StagePhase::ClearText);
    ASSERT_EQ(stage->enemyField.enemies.size(), 1u);
    // Dying alone does not mean defeated: vanishing uses the same state, and the flag and the tune
    // below tell the two apart.
    EXPECT_TRUE(stage->enemyField.enemies.front()->Is(EnemyState::Dying)) << "it vanishes with the clear";
    EXPECT_EQ(LeaveWith(key::Z), SceneCode::ToHub);
    stage.reset();
    EXPECT_FALSE(f.app->session.gameCleared);
    EXPECT_EQ(f.app->currentBgm, kBgmRegend);
}

}  // namespace
