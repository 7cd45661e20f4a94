/*
 * Steps single enemies and shots through Update and checks their states, reports, headings and
 * drawn colours. Timing is counted in updates: a state of duration n is still running after n
 * updates and ends on the one after, which is why loops here run to 11 or 51. Where an enemy draws
 * random numbers, the test seeds a second generator alike and replays the draws to know what to
 * expect. The enemies are built directly or by the factory and no enemy field is involved, so a
 * report such as Summon is only observed, not acted upon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "app/game_random.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/enemies/axis_walker.h"
#include "stage/enemies/enemy_factory.h"
#include "stage/enemies/shots.h"
#include "stage/enemies/wanderer.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;

// A creature that stands still, resumes after Hurt with EndHurt and honours the boss mark
// like the area bosses (kind 5's numbers).
enum class ResumingState : int { Standing = 1 };

// Its Update does nothing but the shared end of an update, so the tests see the base class's
// handling of Hurt, Dying and expiry without any movement. Standing has the value 1, the first
// state of its kind, so a fresh one already counts as standing.
class ResumingEnemy : public Enemy {
public:
    ResumingEnemy() : Enemy(100, 100, 1024, 1024, EnemyKind::Chaser) {}
    EnemyReport Update(const EnemyTurn& turn) override { return CommonEnd(turn, EnemyReport::None); }

protected:
    // Reached through CommonEnd when a state's duration has run out. Hurt must go through EndHurt,
    // which brings back the saved state, counter and duration; setting Standing here instead would
    // restart it from 0.
    void OnExpiry(const EnemyTurn& /*turn*/) override {
        if (Is(EnemyState::Hurt))
            EndHurt();
        else
            SetState(ResumingState::Standing, 50);
    }
};

class EnemyTest : public ::testing::Test {
protected:
    StageFixture s;
    // Built from the fixture, so it has to be declared after it.
    EnemyDrawing drawing{s};
};

TEST_F(EnemyTest, KillingBlowDiesForTenFramesThenReportsDestroyed) {
    Wanderer enemy(100, 100, 1024, 1024);
    // A Wanderer has 3 hit points, so 5 damage leaves -2: the result is not clamped at zero.
    EXPECT_EQ(enemy.TakeDamage(5), -2);
    EXPECT_TRUE(enemy.Is(EnemyState::Dying));
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(enemy.stateDuration, 10);
    // Updates 1 to 10 play out the Dying state; the report comes once, on the eleventh.
    for (int i = 1; i <= 10; ++i) ASSERT_EQ(enemy.Update(s.Turn()), EnemyReport::None) << "update " << i;
    EXPECT_EQ(enemy.Update(s.Turn()), EnemyReport::Destroyed);
}

TEST_F(EnemyTest, DeathReportByKillerAndBossMark) {
    const struct {
        bool boss;
        bool byPlayer;
        EnemyReport report;
    } cases[] = {
        {false, true, EnemyReport::Destroyed},
        {false, false, EnemyReport::Vanished},
        {true, false, EnemyReport::BossDefeated},
        {true, true, EnemyReport::BossDefeated},
    };
    for (const auto& c : cases) {
        ResumingEnemy enemy;
        if (c.boss) enemy.MakeBoss();
        enemy.Kill(c.byPlayer);
        EnemyReport report = EnemyReport::None;
        // Eleven updates are enough for the ten frames of Dying and the report. The loop stops at
        // the first report so that a later update cannot overwrite it.
        for (int i = 0; i < 11 && report == EnemyReport::None; ++i) report = enemy.Update(s.Turn());
        EXPECT_EQ(report, c.report) << "boss " << c.boss << " byPlayer " << c.byPlayer;
    }
    // The small kinds never report a boss defeat, mark or not.
    Wanderer small(100, 100, 1024, 1024);
    small.MakeBoss();
    small.Kill(true);
    EnemyReport report = EnemyReport::None;
    for (int i = 0; i < 11 && report == EnemyReport::None; ++i) report = small.Update(s.Turn());
    EXPECT_EQ(report, EnemyReport::Destroyed);
}

TEST_F(EnemyTest, HurtSavesTheInterruptedStateOnceAndRestartsOnASecondHit) {
    ResumingEnemy enemy;
    for (int i = 0; i < 30; ++i) enemy.Update(s.Turn());
    ASSERT_TRUE(enemy.Is(ResumingState::Standing));
    ASSERT_EQ(enemy.stateCounter, 30);
    // The chaser's numbers give 300 hit points, so this hit leaves 299 and interrupts Standing 30
    // updates into its 50.
    EXPECT_EQ(enemy.TakeDamage(1), 299);
    EXPECT_TRUE(enemy.Is(EnemyState::Hurt));
    EXPECT_EQ(enemy.stateDuration, 3);
    EXPECT_EQ(enemy.savedState, static_cast<int>(ResumingState::Standing));
    EXPECT_EQ(enemy.savedCounter, 30);
    EXPECT_EQ(enemy.savedDuration, 50);
    // Moves the Hurt counter off 0, so that the restart by the second hit can be seen. Had that
    // hit saved the state again, Hurt itself would be stored and the enemy would return to Hurt
    // instead of Standing.
    enemy.Update(s.Turn());
    enemy.TakeDamage(1);
    EXPECT_EQ(enemy.stateCounter, 0) << "a second hit restarts Hurt";
    EXPECT_EQ(enemy.savedState, static_cast<int>(ResumingState::Standing)) << "and keeps what the first hit saved";
    EXPECT_EQ(enemy.savedCounter, 30);
}

TEST_F(EnemyTest, HurtEndsOnTheFourthUpdateAndRecoveryLastsFourMore) {
    ResumingEnemy enemy;
    enemy.TakeDamage(1);
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        enemy.Update(s.Turn());
        // ShownState gives 11 during Hurt and 12 during recovery, although the underlying state is
        // already the resumed one by then.
        seen.push_back(enemy.ShownState());
    }
    // Hurt for three updates, then EndHurt: recovering for four reports, then state 1 again.
    EXPECT_EQ(seen, (std::vector<int>{11, 11, 11, 12, 12, 12, 12, 1, 1}));
    // The hit came at counter 0 and the fourth update restored that value. Updates 5 to 9 then
    // count on, recovery included, which makes 5.
    EXPECT_EQ(enemy.stateCounter, 5) << "the interrupted state resumes where it was";
}

TEST_F(EnemyTest, BossMarkedEnemyLeavesHurtAtItsNextUpdate) {
    ResumingEnemy enemy;
    enemy.MakeBoss();
    enemy.TakeDamage(1);
    // With a duration of 0 the very next update ends Hurt, so hits hardly hold up a boss. Recovery
    // still starts at its usual 4.
    EXPECT_EQ(enemy.stateDuration, 0);
    enemy.Update(s.Turn());
    EXPECT_TRUE(enemy.Is(ResumingState::Standing));
    EXPECT_EQ(enemy.recoveryTimer, 4);
}

TEST_F(EnemyTest, KindTableRowsAndFactory) {
    // Kind 4's first duration is 20 + rand() mod 30, drawn after the three bytes of its tint.
    constexpr std::uint32_t kSeed = 4711;
    // Replays the draws the factory makes for kind 4 from the same seed. The order matters: red,
    // green and blue first, then the duration.
    GameRandom reference;
    reference.Seed(kSeed);
    const int red = reference.Next() & 0xFF, green = reference.Next() & 0xFF, blue = reference.Next() & 0xFF;
    const int darterDuration = 20 + reference.Next() % 30;

    constexpr int kFast = -100;  // the fast shot: summoned as code 13, never made by the factory
    const struct {
        int kind;
        bool made;
        int hitPoints, starValue, firstState, firstDuration, attack, half;
        float scale;
        unsigned hurtAlpha, fadeAlpha;  // shots and kind 14 are drawn opaque when hurt
    } cases[] = {
        {0, true, 3, 1, 1, 50, 1, 10, 1.0f, 0xB4, 0xB4},
        {1, true, 2, 2, 1, 50, 2, 10, 1.4f, 0xFF, 0xB4},
        {2, true, 10, 5, 1, 50, 1, 10, 1.3f, 0xFF, 0xB4},
        {3, true, 20, 10, 1, 200, 1, 10, 1.4f, 0xFF, 0xFF},
        {4, true, 25, 30, 1, darterDuration, 1, 10, 1.5f, 0xE6, 0xB4},
        {5, true, 300, 200, 1, 50, 2, 20, 2.0f, 0xB4, 0xB4},
        {6, true, 500, 300, 1, 50, 2, 20, 2.0f, 0xB4, 0xB4},
        {7, true, 500, 800, 1, 200, 2, 20, 2.0f, 0xB4, 0xB4},
        {8, true, 1500, 1000, 1, 50, 2, 20, 2.0f, 0xB4, 0xB4},
        {9, true, 1500, 2500, 1, 1000, 2, 20, 2.0f, 0xB4, 0xB4},
        {10, true, 1, 0, 12, -1, 1, 3, 1.0f, 0xFF, 0xB4},
        {kFast, true, 1, 0, 12, -1, 1, 3, 1.0f, 0xFF, 0xB4},
        {14, true, 500, 0, 1, 3200, 1, 20, 2.0f, 0xFF, 0xFF},
        {11, false, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {12, false, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {13, false, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {-1, false, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {15, false, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Seeded anew for each row; otherwise draws made for earlier rows would shift kind 4's
        // tint and duration away from the reference.
        s.App().random.Seed(kSeed);
        auto enemy = c.kind == kFast ? std::make_unique<FastShot>(300, 300, 1024, 1024, s.Turn().poet) : CreateEnemy(static_cast<EnemyKind>(c.kind), 300, 300, 1024, 1024, s.Turn());
        ASSERT_EQ(enemy != nullptr, c.made) << "kind " << c.kind;
        if (!enemy) continue;
        EXPECT_EQ(enemy->hitPoints, c.hitPoints) << c.kind;
        EXPECT_EQ(enemy->maxHitPoints, c.hitPoints) << c.kind;
        EXPECT_EQ(enemy->starValue, c.starValue) << c.kind;
        EXPECT_EQ(enemy->StateNumber(), c.firstState) << c.kind;
        EXPECT_EQ(enemy->stateDuration, c.firstDuration) << c.kind;
        EXPECT_EQ(enemy->stateCounter, 0) << c.kind;
        EXPECT_EQ(enemy->AttackPower(), c.attack) << c.kind;
        // The hit box is a square around the enemy with half its side in the table: 10 gives 20 by
        // 20. It does not follow the drawing scale, as kinds 0 to 4 share it at different scales.
        const ScreenRect r = enemy->HitRect(s.View());
        EXPECT_EQ(r.right - r.left, 2 * c.half) << c.kind;
        EXPECT_EQ(r.bottom - r.top, 2 * c.half) << c.kind;
        const auto normal = drawing.Drawn(*enemy);
        // The sheet's cells are 64 wide, so a scale of 1.5 must give a quad 96 wide.
        EXPECT_NEAR(EnemyDrawing::Width(normal), 64 * c.scale, 0.01f) << c.kind;
        if (c.kind == 4) {
            EXPECT_EQ(normal.colour, MakeArgb(0xB4, red, green, blue)) << "kind 4 wears its tint";
        }
        EXPECT_EQ(drawing.Drawn(*enemy, 100).colour >> 24, c.fadeAlpha) << c.kind;
        // Sets Hurt directly, because a shot has a single hit point and could not survive real
        // damage. It comes after the normal and faded draws, which need the enemy unhurt.
        enemy->SetState(EnemyState::Hurt, 3);
        EXPECT_EQ(drawing.Drawn(*enemy).colour >> 24, c.hurtAlpha) << c.kind;
    }
    EXPECT_EQ(KindNumbers(EnemyKind::CentreSummoner).hitPoints, 1500);
    EXPECT_EQ(KindNumbers(EnemyKind::FinalCreature).firstDuration, 3200);
    EXPECT_TRUE(KindNumbers(EnemyKind::Charger).honoursBossMark);
    EXPECT_FALSE(KindNumbers(EnemyKind::Darter).honoursBossMark);
}

TEST_F(EnemyTest, FastShotIsTurnedAlongItsFlight) {
    // The flight angle is atan2 of the heading (y grows downward), kept within 0 .. 2 pi.
    const struct {
        const char* what;
        float poetX, poetY;
        float angle;
    } cases[] = {
        {"right", 600, 500, 0.0f},
        {"down", 500, 600, 1.5707963f},
        {"left", 400, 500, 3.1415927f},
        {"up", 500, 400, 4.712389f},
        {"up and right", 600, 400, 5.497787f},
    };
    for (const auto& c : cases) {
        // The poet has to stand in place before the shot is built, since the constructor takes the
        // heading and the angle from the poet's position.
        s.PlacePoet(c.poetX, c.poetY);
        FastShot fast(500, 500, 1024, 1024, s.Turn().poet);
        // For a poet straight above, atan2 gives -pi/2, and adding 2 pi makes it 4.712; up and
        // right goes from -pi/4 to 5.498.
        EXPECT_NEAR(fast.flightAngle, c.angle, 0.0001f) << c.what;
    }
}

TEST_F(EnemyTest, AimingFromThePoetsOwnSpotKeepsTheHeading) {
    // Enemy and poet share one point, so the distance is zero and dividing by it to get a heading
    // would yield NaN. The heading set below has length 1 and must come through unchanged.
    s.PlacePoet(300, 300);
    Wanderer enemy(300, 300, 1024, 1024);
    enemy.hx = 0.6f;
    enemy.hy = -0.8f;
    enemy.Update(s.Turn());  // state 1 at counter 0 aims, then moves
    EXPECT_FLOAT_EQ(enemy.hx, 0.6f);
    EXPECT_FLOAT_EQ(enemy.hy, -0.8f);
    EXPECT_TRUE(std::isfinite(enemy.x) && std::isfinite(enemy.y));

    SlowShot shot(300, 300, 1024, 1024, s.Turn().poet);
    FastShot fast(300, 300, 1024, 1024, s.Turn().poet);
    for (int i = 0; i < 3; ++i) {
        shot.Update(s.Turn());
        fast.Update(s.Turn());
    }
    EXPECT_TRUE(std::isfinite(shot.x) && std::isfinite(shot.y));
    EXPECT_GT(shot.y, 300.0f) << "a shot with nowhere to aim falls rather than hang on the poet";
    EXPECT_TRUE(std::isfinite(fast.flightAngle));
}

TEST_F(EnemyTest, ShotsLeaveAtTheEdge) {
    s.PlacePoet(1023, 500);
    SlowShot slow(1023, 500, 1024, 1024, s.Turn().poet);
    // The shot was built on the poet's own spot and has no useful aim, so the test points it to
    // the right, out of a stage 1024 wide.
    slow.SetDirection(1, 0);
    EXPECT_EQ(slow.Update(s.Turn()), EnemyReport::Vanished);

    FastShot fast(1023, 500, 1024, 1024, s.Turn().poet);
    fast.SetDirection(1, 0);
    // From the same spot and with the same heading the fast shot reports nothing for eleven
    // updates and vanishes on the twelfth.
    for (int i = 1; i <= 11; ++i) ASSERT_EQ(fast.Update(s.Turn()), EnemyReport::None) << "update " << i;
    EXPECT_EQ(fast.Update(s.Turn()), EnemyReport::Vanished);

    SlowShot killed(500, 500, 1024, 1024, s.Turn().poet);
    killed.Kill(false);
    // A killed shot goes at its next update, without the ten frames of dying that a Wanderer has.
    EXPECT_EQ(killed.Update(s.Turn()), EnemyReport::Vanished);
}

TEST_F(EnemyTest, AxisWalkerShootsBetweenWalksWhenItsDrawAllows) {
    // State 2 draws rand() once, at its counter 0, and shoots when the draw mod 3 is 0: one
    // seed of each kind.
    const auto firstDrawShoots = [](std::uint32_t seed) {
        GameRandom r;
        r.Seed(seed);
        return r.Next() % 3 == 0;
    };
    // Searches for the seeds instead of fixing them, so the test holds whatever sequence the
    // generator produces.
    std::uint32_t shooting = 1, silent = 1;
    while (!firstDrawShoots(shooting)) ++shooting;
    while (firstDrawShoots(silent)) ++silent;
    const struct {
        std::uint32_t seed;
        int summons;
    } cases[] = {{shooting, 1}, {silent, 0}};
    for (const auto& c : cases) {
        s.App().random.Seed(c.seed);
        GameRandom reference;
        reference.Seed(c.seed);
        // Uses up the one draw the walker is expected to make. If the walker draws more or less
        // often, the two generators disagree in the comparison at the end of the loop.
        reference.Next();
        s.PlacePoet(500, 900);
        AxisWalker walker(500, 100, 1024, 1024);
        int summons = 0;
        float lastX = walker.x;
        for (int i = 0; i < 51; ++i) {
            ASSERT_EQ(walker.Update(s.Turn()), EnemyReport::None);
            EXPECT_FLOAT_EQ(walker.x, lastX) << "the poet is farther down than across: it walks vertically";
        }
        EXPECT_TRUE(walker.Is(AxisWalkerState::Pausing));
        // The walk starts slowly, 10 steps of 0.75, and goes on with 41 of 2.25, ending at 199.75.
        // That makes 51 moves, so the update that ends the state still moves.
        EXPECT_NEAR(walker.y, 100 + 10 * 0.75f + 41 * 2.25f, 0.01f);
        // Eleven updates carry the walker through its pause and back to Walking. The shot must
        // come in between, and at most once.
        for (int i = 0; i < 11; ++i)
            if (walker.Update(s.Turn()) == EnemyReport::Summon) {
                ++summons;
                EXPECT_EQ(walker.childKind, EnemyKind::SlowShot);
            }
        EXPECT_EQ(summons, c.summons) << "seed " << c.seed;
        EXPECT_TRUE(walker.Is(AxisWalkerState::Walking));
        EXPECT_EQ(s.App().random.Next(), reference.Next()) << "one draw between walks, seed " << c.seed;
    }
}

TEST_F(EnemyTest, DrawnColoursOfAKindOneEnemy) {
    AxisWalker walker(512, 512, 1024, 1024);
    Texture sheet(s.App().device);
    ASSERT_TRUE(Succeeded(sheet.LoadSpp((s.f.dir.Path() + "/picture/enemy.spp").c_str(), 64, 64, 4, 16, 0xFF000000u)));
    Sprite sprite(s.App().device);
    auto drawn = [&](FadeLevel fade) {
        s.f.hp.Renderer().Clear(0);
        sprite.Begin();
        walker.Draw(sheet, sprite, fade, s.View());
        sprite.End();
        s.f.hp.Renderer().Present();
        // Takes the last quad, the one drawn on top, so that anything drawn beneath the enemy does
        // not matter.
        return s.f.hp.Renderer().LastFrame().quads.back();
    };
    const auto normal = drawn(std::nullopt);
    EXPECT_EQ(normal.colour, 0xFFFFFFFFu);
    EXPECT_NEAR(normal.corners[1].x - normal.corners[0].x, 64 * 1.4f, 0.01f);
    // A fade level of 200 (0xC8) darkens the three colour channels, while the alpha is set to 180
    // (0xB4).
    EXPECT_EQ(drawn(200).colour, 0xB4C8C8C8u);
    walker.TakeDamage(1);
    // The hit starts Hurt at counter 0 and the update makes it 1. The tint changes between blue
    // and red with the counter, so the first draw has to come before the update.
    const platform::Argb even = drawn(std::nullopt).colour;
    walker.Update(s.Turn());
    const platform::Argb odd = drawn(std::nullopt).colour;
    EXPECT_EQ(even, 0xFF9696FFu);
    EXPECT_EQ(odd, 0xFFFF9696u);
}

}  // namespace
