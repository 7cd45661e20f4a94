#include <gtest/gtest.h>

#include <cmath>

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
class ResumingEnemy : public Enemy {
public:
    ResumingEnemy() : Enemy(100, 100, 1024, 1024, 5) {}
    int Update() override { return CommonEnd(kReportNone); }

protected:
    void OnExpiry() override {
        if (state == kEnemyHurt)
            EndHurt();
        else
            SetState(1, 50);
    }
};

class EnemyTest : public ::testing::Test {
protected:
    StageFixture s;
};

TEST_F(EnemyTest, KillingBlowDiesForTenFramesThenReportsDestroyed) {
    Wanderer enemy(100, 100, 1024, 1024);
    EXPECT_EQ(enemy.TakeDamage(5), -2);
    EXPECT_EQ(enemy.GetState(), kEnemyDying);
    EXPECT_EQ(enemy.stateDuration, 10);
    for (int i = 1; i <= 10; ++i) ASSERT_EQ(enemy.Update(), kReportNone) << "update " << i;
    EXPECT_EQ(enemy.Update(), kReportDestroyed);
}

TEST_F(EnemyTest, DeathReportByKillerAndBossMark) {
    const struct {
        bool boss;
        bool byPlayer;
        int report;
    } cases[] = {
        {false, true, kReportDestroyed},
        {false, false, kReportVanished},
        {true, false, kReportBossDefeated},
        {true, true, kReportBossDefeated},
    };
    for (const auto& c : cases) {
        ResumingEnemy enemy;
        if (c.boss) enemy.MakeBoss();
        enemy.Kill(c.byPlayer);
        int report = kReportNone;
        for (int i = 0; i < 11 && report == kReportNone; ++i) report = enemy.Update();
        EXPECT_EQ(report, c.report) << "boss " << c.boss << " byPlayer " << c.byPlayer;
    }
    // The small kinds never report a boss defeat, mark or not.
    Wanderer small(100, 100, 1024, 1024);
    small.MakeBoss();
    small.Kill(true);
    int report = kReportNone;
    for (int i = 0; i < 11 && report == kReportNone; ++i) report = small.Update();
    EXPECT_EQ(report, kReportDestroyed);
}

TEST_F(EnemyTest, HurtSavesTheInterruptedStateOnceAndRestartsOnASecondHit) {
    ResumingEnemy enemy;
    for (int i = 0; i < 30; ++i) enemy.Update();
    ASSERT_EQ(enemy.state, 1);
    ASSERT_EQ(enemy.stateCounter, 30);
    EXPECT_EQ(enemy.TakeDamage(1), 299);
    EXPECT_EQ(enemy.state, kEnemyHurt);
    EXPECT_EQ(enemy.stateDuration, 3);
    EXPECT_EQ(enemy.savedState, 1);
    EXPECT_EQ(enemy.savedCounter, 30);
    EXPECT_EQ(enemy.savedDuration, 50);
    enemy.Update();
    enemy.TakeDamage(1);
    EXPECT_EQ(enemy.stateCounter, 0) << "a second hit restarts Hurt";
    EXPECT_EQ(enemy.savedState, 1) << "and keeps what the first hit saved";
    EXPECT_EQ(enemy.savedCounter, 30);
}

TEST_F(EnemyTest, HurtEndsOnTheFourthUpdateAndRecoveryLastsFourMore) {
    ResumingEnemy enemy;
    enemy.TakeDamage(1);
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        enemy.Update();
        seen.push_back(enemy.GetState());
    }
    // Hurt for three updates, then EndHurt: recovering for four reports, then state 1 again.
    EXPECT_EQ(seen, (std::vector<int>{11, 11, 11, 12, 12, 12, 12, 1, 1}));
    EXPECT_EQ(enemy.stateCounter, 5) << "the interrupted state resumes where it was";
}

TEST_F(EnemyTest, BossMarkedEnemyLeavesHurtAtItsNextUpdate) {
    ResumingEnemy enemy;
    enemy.MakeBoss();
    enemy.TakeDamage(1);
    EXPECT_EQ(enemy.stateDuration, 0);
    enemy.Update();
    EXPECT_EQ(enemy.state, 1);
    EXPECT_EQ(enemy.recoveryTimer, 4);
}

TEST_F(EnemyTest, KindTableRowsAndFactory) {
    const struct {
        int kind;
        bool made;
        int hitPoints, starValue, attack, half;
    } cases[] = {
        {0, true, 3, 1, 1, 10},   {1, true, 2, 2, 2, 10},   {10, true, 1, 0, 1, 3},
        {11, false, 0, 0, 0, 0},  {12, false, 0, 0, 0, 0},  {13, false, 0, 0, 0, 0},
        {-1, false, 0, 0, 0, 0},  {15, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto enemy = CreateEnemy(c.kind, 300, 300, 1024, 1024);
        ASSERT_EQ(enemy != nullptr, c.made) << "kind " << c.kind;
        if (!enemy) continue;
        EXPECT_EQ(enemy->hitPoints, c.hitPoints) << c.kind;
        EXPECT_EQ(enemy->starValue, c.starValue) << c.kind;
        EXPECT_EQ(enemy->AttackPower(), c.attack) << c.kind;
        const ScreenRect r = enemy->HitRect();
        EXPECT_EQ(r.right - r.left, 2 * c.half) << c.kind;
    }
    EXPECT_EQ(KindNumbers(9).hitPoints, 1500);
    EXPECT_EQ(KindNumbers(14).firstDuration, 3200);
    EXPECT_TRUE(KindNumbers(7).honoursBossMark);
    EXPECT_FALSE(KindNumbers(4).honoursBossMark);
}

TEST_F(EnemyTest, AimingFromThePoetsOwnSpotKeepsTheHeading) {
    s.PlacePoet(300, 300);
    Wanderer enemy(300, 300, 1024, 1024);
    enemy.hx = 0.6f;
    enemy.hy = -0.8f;
    enemy.Update();  // state 1 at counter 0 aims, then moves
    EXPECT_FLOAT_EQ(enemy.hx, 0.6f);
    EXPECT_FLOAT_EQ(enemy.hy, -0.8f);
    EXPECT_TRUE(std::isfinite(enemy.x) && std::isfinite(enemy.y));

    SlowShot shot(300, 300, 1024, 1024);
    FastShot fast(300, 300, 1024, 1024);
    for (int i = 0; i < 3; ++i) {
        shot.Update();
        fast.Update();
    }
    EXPECT_TRUE(std::isfinite(shot.x) && std::isfinite(shot.y));
    EXPECT_GT(shot.y, 300.0f) << "a shot with nowhere to aim falls rather than hang on the poet";
    EXPECT_TRUE(std::isfinite(fast.flightAngle));
}

TEST_F(EnemyTest, ShotsLeaveAtTheEdge) {
    s.PlacePoet(1023, 500);
    SlowShot slow(1023, 500, 1024, 1024);
    slow.SetDirection(1, 0);
    EXPECT_EQ(slow.Update(), kReportVanished);

    FastShot fast(1023, 500, 1024, 1024);
    fast.SetDirection(1, 0);
    for (int i = 1; i <= 11; ++i) ASSERT_EQ(fast.Update(), kReportNone) << "update " << i;
    EXPECT_EQ(fast.Update(), kReportVanished);

    SlowShot killed(500, 500, 1024, 1024);
    killed.Kill(false);
    EXPECT_EQ(killed.Update(), kReportVanished);
}

TEST_F(EnemyTest, AxisWalkerSummonsAtMostOneSlowShotBetweenWalks) {
    s.PlacePoet(500, 900);
    AxisWalker walker(500, 100, 1024, 1024);
    int summons = 0;
    float lastX = walker.x;
    for (int i = 0; i < 51; ++i) {
        ASSERT_EQ(walker.Update(), kReportNone);
        EXPECT_FLOAT_EQ(walker.x, lastX) << "the poet is farther down than across: it walks vertically";
    }
    EXPECT_EQ(walker.state, 2);
    EXPECT_NEAR(walker.y, 100 + 10 * 0.75f + 41 * 2.25f, 0.01f);
    for (int i = 0; i < 11; ++i)
        if (walker.Update() == kReportSummon) {
            ++summons;
            EXPECT_EQ(walker.childKind, kKindSlowShot);
        }
    EXPECT_LE(summons, 1);
    EXPECT_EQ(walker.state, 1);
}

TEST_F(EnemyTest, DrawnColoursOfAKindOneEnemy) {
    AxisWalker walker(512, 512, 1024, 1024);
    Texture sheet(s.App().device);
    ASSERT_TRUE(Succeeded(sheet.LoadSpp((s.f.dir.Path() + "/picture/enemy.spp").c_str(), 64, 64, 4, 16, 0xFF000000u)));
    Sprite sprite(s.App().device);
    auto drawn = [&](FadeLevel fade) {
        s.f.hp.Renderer().Clear(0);
        sprite.Begin();
        walker.Draw(sheet, sprite, fade);
        sprite.End();
        s.f.hp.Renderer().Present();
        return s.f.hp.Renderer().LastFrame().quads.back();
    };
    const auto normal = drawn(std::nullopt);
    EXPECT_EQ(normal.colour, 0xFFFFFFFFu);
    EXPECT_NEAR(normal.corners[1].x - normal.corners[0].x, 64 * 1.4f, 0.01f);
    EXPECT_EQ(drawn(200).colour, 0xB4C8C8C8u);
    walker.TakeDamage(1);
    const platform::Argb even = drawn(std::nullopt).colour;
    walker.Update();
    const platform::Argb odd = drawn(std::nullopt).colour;
    EXPECT_EQ(even, 0xFF9696FFu);
    EXPECT_EQ(odd, 0xFFFF9696u);
}

}  // namespace
