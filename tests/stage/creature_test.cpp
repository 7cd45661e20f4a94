#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/game_random.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/enemies/chaser.h"
#include "stage/enemies/enemy_factory.h"
#include "stage/enemies/final_creature.h"
#include "stage/enemy_field.h"
#include "stage/item.h"
#include "stage/note_field.h"
#include "stage/star_field.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;

// States seen by consecutive updates, as (state, how many updates in a row).
using StateRuns = std::vector<std::pair<int, int>>;

struct Timeline {
    StateRuns runs;                // the state each update ran in, run-length coded
    std::vector<int> reportedAt;   // 1-based updates that gave the report looked for
    int lastReport = kReportNone;  // what the last update reported
};

// Runs updates and keeps what a timeline test looks at.
Timeline RunTimeline(Enemy& enemy, int updates, int lookFor) {
    Timeline t;
    for (int i = 1; i <= updates; ++i) {
        const int ran = enemy.state;
        if (t.runs.empty() || t.runs.back().first != ran)
            t.runs.emplace_back(ran, 1);
        else
            ++t.runs.back().second;
        t.lastReport = enemy.Update();
        if (t.lastReport == lookFor) t.reportedAt.push_back(i);
    }
    return t;
}

class CreatureTest : public ::testing::Test {
protected:
    StageFixture s;
};

TEST_F(CreatureTest, TimelinesOfTheKinds) {
    const auto none = [](Enemy&) {};
    const struct {
        const char* what;
        int kind;
        float x, y;            // where it is made
        float poetX, poetY;    // where the poet stands
        std::function<void(Enemy&)> prepare;
        int updates;
        int lookFor;           // the report whose updates are listed
        StateRuns runs;
        std::vector<int> reportedAt;
        int endState, endCounter;
        int lastReport;        // what the last update reported
    } cases[] = {
        {"kind 2 dashing into the left wall spins 20, re-aims 2, dashes 201",
         2, 11, 500, 900, 500, [](Enemy& e) { e.hx = -1; e.hy = 0; },
         224, kReportSummon, {{1, 1}, {2, 20}, {3, 2}, {1, 201}}, {}, 2, 0, kReportNone},
        {"kind 4 one step from the left edge leaves at once, without counting",
         4, 3, 500, 0, 500, none, 1, kReportVanished, {{1, 1}}, {1}, 1, 0, kReportVanished},
        {"kind 4 darting left from x 100 leaves on its 17th update",
         4, 100, 500, 0, 500, none, 17, kReportVanished, {{1, 17}}, {17}, 1, 16, kReportVanished},
        {"kind 5 chases 51 updates, passes 2, 3, 4, 5 in one update each",
         5, 100, 100, 900, 900, none, 55, kReportSummon, {{1, 51}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {}, 6, 0, kReportNone},
        {"kind 5 summoning summons every 10 frames of its 101",
         5, 100, 100, 900, 900, [](Enemy& e) { e.SetState(7, 100); },
         102, kReportSummon, {{7, 101}, {1, 1}}, {1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101}, 1, 1, kReportNone},
        {"kind 6 hurt summons on the first update of Hurt",
         6, 100, 100, 900, 900, [](Enemy& e) { e.Update(); e.Update(); e.Update(); e.TakeDamage(1); },
         5, kReportSummon, {{11, 4}, {1, 1}}, {1, 5}, 1, 1, kReportSummon},
        {"kind 6 dying summons on the first update of Dying, then is destroyed",
         6, 100, 100, 900, 900, [](Enemy& e) { e.Update(); e.Update(); e.Update(); e.Kill(true); },
         11, kReportSummon, {{16, 11}}, {1}, 16, 11, kReportDestroyed},
        {"kind 7 calls reinforcements at counters 0 and 225 of state 4 only",
         7, 500, 500, 900, 900, [](Enemy& e) { e.SetState(4, 300); },
         302, kReportReinforcements, {{4, 301}, {1, 1}}, {1, 226}, 1, 1, kReportNone},
        {"kind 7 stands 51 updates, charges into the right wall; its first fast shot at counter 40",
         7, 1000, 500, 1020, 500, none, 96, kReportSummon, {{1, 56}, {2, 40}}, {96}, 2, 41, kReportSummon},
        {"kind 8 summons at counters 0 and 100: twice on consecutive frames",
         8, 512, 50, 900, 900, none, 153, kReportSummon, {{1, 153}}, {1, 52, 152, 153}, 1, 1, kReportSummon},
        {"kind 9 summons on its uneven beat",
         9, 512, 512, 900, 900, none, 301, kReportSummon, {{1, 301}},
         {1, 101, 102, 103, 104, 105, 151, 201, 203, 205, 207, 209, 251, 301}, 1, 301, kReportSummon},
        {"kind 9 resumes its beat after Hurt, keeping the short duration",
         9, 512, 512, 900, 900, [](Enemy& e) { for (int i = 0; i < 98; ++i) e.Update(); e.TakeDamage(1); },
         7, kReportSummon, {{11, 4}, {1, 3}}, {1, 7}, 1, 101, kReportSummon},
        {"kind 14 runs a 3,200-frame cycle and starts it again",
         14, 0, 0, 900, 900, none, 3201, kReportSummon, {{1, 3201}}, {}, 1, 0, kReportNone},
        {"kind 14 hurt for two updates, then resumes its cycle",
         14, 0, 0, 900, 900, [](Enemy& e) { for (int i = 0; i < 10; ++i) e.Update(); e.TakeDamage(1); },
         2, kReportSummon, {{11, 2}}, {}, 1, 10, kReportNone},
        {"kind 14 dies for 100 frames, then reports its defeat as the boss",
         14, 0, 0, 900, 900, [](Enemy& e) { e.MakeBoss(); e.Kill(true); },
         101, kReportBossDefeated, {{16, 101}}, {101}, 16, 101, kReportBossDefeated},
    };
    for (const auto& c : cases) {
        s.PlacePoet(c.poetX, c.poetY);
        auto enemy = CreateEnemy(c.kind, c.x, c.y, 1024, 1024);
        ASSERT_TRUE(enemy) << c.what;
        c.prepare(*enemy);
        const Timeline t = RunTimeline(*enemy, c.updates, c.lookFor);
        EXPECT_EQ(t.runs, c.runs) << c.what;
        EXPECT_EQ(t.reportedAt, c.reportedAt) << c.what;
        if (c.kind == 5 && c.endState == 6) {
            EXPECT_TRUE(enemy->state == 6 || enemy->state == 7) << c.what;
        } else {
            EXPECT_EQ(enemy->state, c.endState) << c.what;
        }
        EXPECT_EQ(enemy->stateCounter, c.endCounter) << c.what;
        EXPECT_EQ(t.lastReport, c.lastReport) << c.what;
    }
}

TEST_F(CreatureTest, WhatEachKindSummons) {
    s.PlacePoet(900, 900);
    const struct {
        int kind;
        int state, duration;
        int child;
    } cases[] = {
        {3, 2, 100, kKindShotFan}, {4, 2, 30, kKindFastShot}, {6, 1, 100, 1},
        {7, 2, 220, kKindFastShot}, {7, 3, 100, kKindShotBurst}, {8, 1, 100, 3},
    };
    for (const auto& c : cases) {
        auto enemy = CreateEnemy(c.kind, 500, 500, 1024, 1024);
        enemy->SetState(c.state, c.duration);
        EXPECT_EQ(enemy->Update(), kReportSummon) << "kind " << c.kind << " state " << c.state;
        EXPECT_EQ(enemy->childKind, c.child) << "kind " << c.kind << " state " << c.state;
    }
    // Kind 5 brings kind 0 in state 6 and kind 1 in state 7.
    for (const int st : {6, 7}) {
        Chaser chaser(500, 500, 1024, 1024);
        chaser.SetState(st, 100);
        EXPECT_EQ(chaser.Update(), kReportSummon);
        EXPECT_EQ(chaser.childKind, st - 6);
    }
    // Kind 9 picks each child by rand() mod 7 from its list, on every counter divisible by
    // 100, 101, 102, 103, 104, 150 or 250; its state 1 never runs out, so the counter goes on.
    constexpr std::uint32_t kSeed = 2024;
    constexpr int kChildren[7] = {4, 2, 3, 0, 1, kKindSlowShot, kKindShotFan};
    GameRandom reference;
    reference.Seed(kSeed);
    std::vector<int> expected;
    for (int counter = 0; counter < 2000; ++counter)
        for (const int beat : {100, 101, 102, 103, 104, 150, 250})
            if (counter % beat == 0) {
                expected.push_back(kChildren[reference.Next() % 7]);
                break;
            }
    s.App().random.Seed(kSeed);
    auto summoner = CreateEnemy(9, 512, 512, 1024, 1024);
    std::vector<int> children;
    for (int i = 0; i < 2000; ++i)
        if (summoner->Update() == kReportSummon) {
            const int k = summoner->childKind;
            EXPECT_TRUE(k == 4 || k == 2 || k == 3 || k == 0 || k == 1 || k == kKindSlowShot || k == kKindShotFan) << k;
            children.push_back(k);
        }
    EXPECT_EQ(children, expected);
}

TEST_F(CreatureTest, MovementOfTheKinds) {
    const struct {
        const char* what;
        int kind;
        float x, y, poetX, poetY;
        int updates;
        float endX, endY;
    } cases[] = {
        // 50 at 2.0, 30 at 1.5, 15 at 1.0, 5 at 0.5 toward the poet straight below.
        {"kind 3 slows down as it approaches", 3, 500, 100, 500, 1000, 100, 500, 100 + 100 + 45 + 15 + 2.5f},
        {"kind 4 darts along the axis of the larger distance", 4, 500, 500, 520, 900, 10, 500, 560},
        {"kind 5 chases straight at a far poet", 5, 100, 100, 400, 500, 10, 109, 112},
        {"kind 5 near the poet with dy + 0.001 > dx goes down", 5, 500, 500, 420, 490, 10, 500, 515},
        {"kind 5 near the poet with dx > dy goes right", 5, 500, 500, 560, 470, 10, 515, 500},
        {"kind 6 far off closes in, slowly for five frames", 6, 100, 500, 900, 500, 10, 100 + 5 * 1.5f + 5 * 3.5f, 500},
        {"kind 8 made near the right side turns down 50 inside it", 8, 980, 50, 500, 500, 4, 974, 50 + 3 * 3},
        {"kind 8 made near the top turns right 50 inside it", 8, 500, 40, 500, 500, 4, 506, 50},
        {"kind 9 heads for the middle of the stage", 9, 112, 512, 900, 900, 100, 212, 512},
        {"kind 14 stands in the middle wherever it was made", 14, 10, 10, 900, 900, 50, 512, 512},
    };
    for (const auto& c : cases) {
        s.PlacePoet(c.poetX, c.poetY);
        auto enemy = CreateEnemy(c.kind, c.x, c.y, 1024, 1024);
        for (int i = 0; i < c.updates; ++i) enemy->Update();
        EXPECT_NEAR(enemy->x, c.endX, 0.05f) << c.what;
        EXPECT_NEAR(enemy->y, c.endY, 0.05f) << c.what;
    }
}

TEST_F(CreatureTest, NothingGoesAstrayOnThePoetsOwnSpot) {
    // Made right on the poet, every kind keeps finite positions and headings; the shot
    // patterns fired from the poet's spot too.
    s.PlacePoet(500, 500);
    for (int kind = 0; kind <= kKindFinalBoss; ++kind) {
        auto enemy = CreateEnemy(kind, 500, 500, 1024, 1024);
        if (!enemy) continue;
        for (int i = 0; i < 400; ++i) {
            enemy->Update();
            // Keep it on the poet's spot, where every aim has no direction.
            if (kind != 8 && kind != 9 && kind != kKindFinalBoss) s.PlacePoet(enemy->x, enemy->y);
        }
        EXPECT_TRUE(std::isfinite(enemy->x) && std::isfinite(enemy->y)) << "kind " << kind;
        EXPECT_TRUE(std::isfinite(enemy->hx) && std::isfinite(enemy->hy)) << "kind " << kind;
    }
    StarField stars(s.App().device, 1024, 1024);
    ItemField items(s.App().device, 1024, 1024);
    EnemyField field(s.App().device, 1024, 1024);
    s.PlacePoet(500, 500);
    for (const int pattern : {kKindSlowShot, kKindShotFan, kKindShotBurst, kKindFastShot}) field.Summon(pattern, 500, 500);
    ASSERT_EQ(field.shots.size(), 1u + 3u + 20u + 1u);
    for (int i = 0; i < 5; ++i) field.Update(stars, items, true);
    for (const auto& shot : field.shots) EXPECT_TRUE(std::isfinite(shot->x) && std::isfinite(shot->y));
}

TEST_F(CreatureTest, Kind5LetsNotesThroughWhileSummoning) {
    s.PlacePoet(500, 500);
    // Kind 5 reports Recovering in states 6 and 7 and nowhere else: its recovery timer is
    // never consulted.
    const struct {
        int state, recoveryTimer;
        int reported;
        bool hit;
    } cases[] = {
        {1, 0, 1, true}, {1, 3, 1, true}, {6, 0, kEnemyRecovering, false}, {7, 0, kEnemyRecovering, false},
    };
    for (const auto& c : cases) {
        Chaser chaser(500, 500, 1024, 1024);
        chaser.SetState(c.state, 100);
        chaser.recoveryTimer = c.recoveryTimer;
        EXPECT_EQ(chaser.GetState(), c.reported) << c.state << " timer " << c.recoveryTimer;
        NoteField notes(s.App().device, 1024, 1024);
        notes.notes.push_back(std::make_unique<VoiceNote>(500.0f, 500.0f, 1024.0f, 1024.0f, 5, 50, 0, 5.0f));
        OwnedList<Enemy> list;
        list.push_back(std::make_unique<Chaser>(500, 500, 1024, 1024));
        list.back()->SetState(c.state, 100);
        list.back()->recoveryTimer = c.recoveryTimer;
        notes.CheckHits(list);
        EXPECT_EQ(list.back()->hitPoints < 300, c.hit) << c.state << " timer " << c.recoveryTimer;
    }
    // A hurt kind 5 resumes the state it was hurt in, where it was.
    Chaser chaser(500, 500, 1024, 1024);
    chaser.SetState(6, 100);
    for (int i = 0; i < 20; ++i) chaser.Update();
    chaser.TakeDamage(1);
    for (int i = 0; i < 4; ++i) chaser.Update();
    EXPECT_EQ(chaser.state, 6);
    EXPECT_EQ(chaser.stateCounter, 20);
    EXPECT_EQ(chaser.GetState(), kEnemyRecovering) << "the recovery timer is not consulted, the state is";

    // Hurt while chasing: once Hurt ends the timer runs, yet kind 5 reports its state, where
    // kind 7 (which consults the timer) reports Recovering.
    const struct {
        int kind, reported;
    } resumed[] = {{5, 1}, {7, kEnemyRecovering}};
    for (const auto& r : resumed) {
        s.PlacePoet(900, 900);
        auto boss = CreateEnemy(r.kind, 500, 500, 1024, 1024);
        for (int i = 0; i < 20; ++i) boss->Update();
        boss->TakeDamage(1);
        for (int i = 0; i < 4; ++i) boss->Update();
        EXPECT_EQ(boss->state, 1) << "kind " << r.kind;
        EXPECT_EQ(boss->stateCounter, 20) << "kind " << r.kind;
        EXPECT_EQ(boss->recoveryTimer, 4) << "kind " << r.kind;
        EXPECT_EQ(boss->GetState(), r.reported) << "kind " << r.kind;
    }
}

class CreatureDrawTest : public CreatureTest {
protected:
    CreatureDrawTest() : sheet(s.App().device), sprite(s.App().device) {
        EXPECT_TRUE(Succeeded(sheet.LoadSpp((s.f.dir.Path() + "/picture/enemy.spp").c_str(), 64, 64, 4, 16, 0xFF000000u)));
    }
    // The quad an enemy draws, centred on its screen point.
    platform::DisplayListRenderer::Quad Drawn(const Enemy& enemy, FadeLevel fade = std::nullopt) {
        s.f.hp.Renderer().Clear(0);
        sprite.Begin();
        enemy.Draw(sheet, sprite, fade);
        sprite.End();
        s.f.hp.Renderer().Present();
        return s.f.hp.Renderer().LastFrame().quads.back();
    }
    static float Width(const platform::DisplayListRenderer::Quad& q) {
        return std::hypot(q.corners[1].x - q.corners[0].x, q.corners[1].y - q.corners[0].y);
    }
    Texture sheet;
    Sprite sprite;
};

TEST_F(CreatureDrawTest, ColoursOfTheKinds) {
    s.PlacePoet(900, 900);
    const struct {
        const char* what;
        int kind;
        std::function<void(Enemy&)> prepare;
        platform::Argb colour;
    } cases[] = {
        {"kind 2 normal", 2, [](Enemy&) {}, 0xFFFFC8C8u},
        {"kind 3 normal", 3, [](Enemy&) {}, 0xFFFFFFFFu},
        {"kind 5 at full health", 5, [](Enemy&) {}, 0xB4FFFFFFu},
        {"kind 5 at half health", 5, [](Enemy& e) { e.hitPoints = 150; }, 0xB47F7FFFu},
        {"kind 5 summoning, frames 0..9", 5, [](Enemy& e) { e.SetState(6, 100); e.stateCounter = 9; }, 0xFF00FF00u},
        {"kind 5 summoning, frames 10..19", 5, [](Enemy& e) { e.SetState(7, 100); e.stateCounter = 10; }, 0xFFFF0000u},
        {"kind 5 hurt", 5, [](Enemy& e) { e.TakeDamage(1); }, 0xB49696FFu},
        {"kind 6 at half health", 6, [](Enemy& e) { e.hitPoints = 250; }, 0xB4FFFF7Fu},
        {"kind 7 standing, frames 5..9", 7, [](Enemy& e) { e.stateCounter = 5; }, 0xFFFFFF00u},
        {"kind 7 standing, frames 0..4", 7, [](Enemy&) {}, 0xFF00FFFFu},
        {"kind 7 firing, at half health", 7, [](Enemy& e) { e.SetState(2, 220); e.hitPoints = 250; }, 0xB4FF7F7Fu},
        {"kind 8 normal", 8, [](Enemy&) {}, 0xB4FFFFFFu},
        {"kind 9 at half health", 9, [](Enemy& e) { e.hitPoints = 750; }, 0xB47F7FFFu},
        {"kind 4 hurt, odd frame", 4, [](Enemy& e) { e.TakeDamage(1); e.Update(); }, 0xE6FF9696u},
        {"kind 2 faded", 2, [](Enemy&) {}, 0},
    };
    for (const auto& c : cases) {
        auto enemy = CreateEnemy(c.kind, 500, 500, 1024, 1024);
        c.prepare(*enemy);
        const bool faded = c.colour == 0;
        EXPECT_EQ(Drawn(*enemy, faded ? FadeLevel(100) : std::nullopt).colour, faded ? 0xB4646464u : c.colour) << c.what;
    }
    // Kind 4 wears its own random tint at 0xB4 alpha.
    auto darter = CreateEnemy(4, 500, 500, 1024, 1024);
    EXPECT_EQ(Drawn(*darter).colour >> 24, 0xB4u);
}

TEST_F(CreatureDrawTest, SpinsAndSizes) {
    s.PlacePoet(900, 900);
    const struct {
        const char* what;
        int kind;
        std::function<void(Enemy&)> prepare;
        float width;     // drawn size of one side
        bool quarterTurn;  // turned by 90 degrees: the top edge stands upright
    } cases[] = {
        {"kind 2 standing at a wall spins 30 degrees a frame", 2,
         [](Enemy& e) { e.SetState(2, 20); e.stateCounter = 3; }, 64 * 1.3f, true},
        {"kind 2 dashing does not turn", 2, [](Enemy& e) { e.stateCounter = 3; }, 64 * 1.3f, false},
        {"kind 4 firing spins 15 degrees a frame", 4,
         [](Enemy& e) { e.SetState(2, 30); e.stateCounter = 6; }, 64 * 1.5f, true},
        {"kind 7 firing fast shots spins", 7,
         [](Enemy& e) { e.SetState(2, 220); e.stateCounter = 3; }, 128, true},
        {"kind 7 calling reinforcements does not turn", 7,
         [](Enemy& e) { e.SetState(4, 300); e.stateCounter = 3; }, 128, false},
        {"kind 9 halfway through dying shrinks to half the cell", 9,
         [](Enemy& e) { e.Kill(true); e.stateCounter = 5; }, 32, false},
        {"kind 14 is drawn twice the cell", 14, [](Enemy&) {}, 128, false},
    };
    for (const auto& c : cases) {
        auto enemy = CreateEnemy(c.kind, 500, 500, 1024, 1024);
        c.prepare(*enemy);
        const auto q = Drawn(*enemy);
        EXPECT_NEAR(Width(q), c.width, 0.5f) << c.what;
        const float dx = q.corners[1].x - q.corners[0].x;
        EXPECT_EQ(std::fabs(dx) < 0.5f, c.quarterTurn) << c.what;
    }
}

}  // namespace
