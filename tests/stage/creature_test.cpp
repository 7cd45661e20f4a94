/*
 * Pins down how each kind of enemy behaves by stepping it update by update and comparing states,
 * counters, reports, children, positions and drawn colours with tables of cases. Each case places
 * the poet, makes an enemy through CreateEnemy or directly, often forces a state, then calls
 * Update with the fixture's current turn. An update's report tells the caller what happened, and
 * childKind says what a summon brings. Kinds are named by number in the texts, and numbers of
 * updates are exact, so a change of one frame in a duration shows up as a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/game_random.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/enemies/border_patrol.h"
#include "stage/enemies/charger.h"
#include "stage/enemies/chaser.h"
#include "stage/enemies/darter.h"
#include "stage/enemies/dasher.h"
#include "stage/enemies/enemy_factory.h"
#include "stage/enemies/fan_shooter.h"
#include "stage/enemies/final_creature.h"
#include "stage/enemies/sidestepper.h"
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
    EnemyReport lastReport = EnemyReport::None;  // what the last update reported
};

// Runs updates and keeps what a timeline test looks at.
Timeline RunTimeline(StageFixture& s, Enemy& enemy, int updates, EnemyReport lookFor) {
    Timeline t;
    for (int i = 1; i <= updates; ++i) {
        // The state is read before the update, so an update that changes state still counts toward
        // the old one; the new state's run begins with the next update.
        const int ran = enemy.StateNumber();
        if (t.runs.empty() || t.runs.back().first != ran)
            t.runs.emplace_back(ran, 1);
        else
            ++t.runs.back().second;
        t.lastReport = enemy.Update(s.Turn());
        if (t.lastReport == lookFor) t.reportedAt.push_back(i);
    }
    return t;
}

class CreatureTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, but the cases inside one test share it, and
    // with it the poet's place and the random numbers.
    StageFixture s;
};

// A duration is inclusive: a state set for 100 runs 101 updates, at counters 0 to 100, so a summon
// every 10 frames falls on updates 1, 11 and so on to 101. Update n of a fresh state runs at
// counter n - 1. Kind 8 shows a restart: its first 51 updates use counters 0 to 50, update 52 is
// counter 0 again, update 152 is counter 100, and update 153 starts over, giving summons on 1, 52,
// 152 and 153.
TEST_F(CreatureTest, TimelinesOfTheKinds) {
    const auto none = [](Enemy&) {};
    const struct {
        const char* what;
        EnemyKind kind;
        float x, y;            // where it is made
        float poetX, poetY;    // where the poet stands
        // A std::function, because some rows capture the fixture to run updates of their own and
        // others capture nothing.
        std::function<void(Enemy&)> prepare;
        int updates;
        EnemyReport lookFor;   // the report whose updates are listed
        // The runs add up to the number of updates, as in 1 + 20 + 2 + 201 = 224 for kind 2.
        StateRuns runs;
        std::vector<int> reportedAt;
        // State and counter after the last update, so the values the next update would start from.
        // Kind 4 leaves on update 17 with counter 16 because the update that leaves does not
        // count. At 6 a step, 100 - 17 x 6 = -2 is the first position past the left edge.
        int endState, endCounter;
        EnemyReport lastReport;  // what the last update reported
    } cases[] = {
        {"kind 2 dashing into the left wall spins 20, re-aims 2, dashes 201",
         EnemyKind::Dasher, 11, 500, 900, 500, [](Enemy& e) { e.hx = -1; e.hy = 0; },
         224, EnemyReport::Summon, {{1, 1}, {2, 20}, {3, 2}, {1, 201}}, {}, 2, 0, EnemyReport::None},
        {"kind 4 one step from the left edge leaves at once, without counting",
         EnemyKind::Darter, 3, 500, 0, 500, none, 1, EnemyReport::Vanished, {{1, 1}}, {1}, 1, 0, EnemyReport::Vanished},
        {"kind 4 darting left from x 100 leaves on its 17th update",
         EnemyKind::Darter, 100, 500, 0, 500, none, 17, EnemyReport::Vanished, {{1, 17}}, {17}, 1, 16, EnemyReport::Vanished},
        {"kind 5 chases 51 updates, passes 2, 3, 4, 5 in one update each",
         EnemyKind::Chaser, 100, 100, 900, 900, none, 55, EnemyReport::Summon, {{1, 51}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {}, 6, 0, EnemyReport::None},
        {"kind 5 summoning summons every 10 frames of its 101",
         EnemyKind::Chaser, 100, 100, 900, 900, [](Enemy& e) { e.SetState(ChaserState::SummoningWalkers, 100); },
         102, EnemyReport::Summon, {{7, 101}, {1, 1}}, {1, 11, 21, 31, 41, 51, 61, 71, 81, 91, 101}, 1, 1, EnemyReport::None},
        {"kind 6 hurt summons on the first update of Hurt",
         EnemyKind::Sidestepper, 100, 100, 900, 900, [&](Enemy& e) { e.Update(s.Turn()); e.Update(s.Turn()); e.Update(s.Turn()); e.TakeDamage(1); },
         5, EnemyReport::Summon, {{11, 4}, {1, 1}}, {1, 5}, 1, 1, EnemyReport::Summon},
        {"kind 6 dying summons on the first update of Dying, then is destroyed",
         EnemyKind::Sidestepper, 100, 100, 900, 900, [&](Enemy& e) { e.Update(s.Turn()); e.Update(s.Turn()); e.Update(s.Turn()); e.Kill(true); },
         11, EnemyReport::Summon, {{16, 11}}, {1}, 16, 11, EnemyReport::Destroyed},
        {"kind 7 calls reinforcements at counters 0 and 225 of state 4 only",
         EnemyKind::Charger, 500, 500, 900, 900, [](Enemy& e) { e.SetState(ChargerState::Reinforcing, 300); },
         302, EnemyReport::Reinforcements, {{4, 301}, {1, 1}}, {1, 226}, 1, 1, EnemyReport::None},
        {"kind 7 stands 51 updates, charges into the right wall; its first fast shot at counter 40",
         EnemyKind::Charger, 1000, 500, 1020, 500, none, 96, EnemyReport::Summon, {{1, 56}, {2, 40}}, {96}, 2, 41, EnemyReport::Summon},
        {"kind 8 summons at counters 0 and 100: twice on consecutive frames",
         EnemyKind::BorderPatrol, 512, 50, 900, 900, none, 153, EnemyReport::Summon, {{1, 153}}, {1, 52, 152, 153}, 1, 1, EnemyReport::Summon},
        {"kind 9 summons on its uneven beat",
         EnemyKind::CentreSummoner, 512, 512, 900, 900, none, 301, EnemyReport::Summon, {{1, 301}},
         {1, 101, 102, 103, 104, 105, 151, 201, 203, 205, 207, 209, 251, 301}, 1, 301, EnemyReport::Summon},
        {"kind 9 resumes its beat after Hurt, keeping the short duration",
         EnemyKind::CentreSummoner, 512, 512, 900, 900, [&](Enemy& e) { for (int i = 0; i < 98; ++i) e.Update(s.Turn()); e.TakeDamage(1); },
         7, EnemyReport::Summon, {{11, 4}, {1, 3}}, {1, 7}, 1, 101, EnemyReport::Summon},
        {"kind 14 runs a 3,200-frame cycle and starts it again",
         EnemyKind::FinalCreature, 0, 0, 900, 900, none, 3201, EnemyReport::Summon, {{1, 3201}}, {}, 1, 0, EnemyReport::None},
        {"kind 14 hurt for two updates, then resumes its cycle",
         EnemyKind::FinalCreature, 0, 0, 900, 900, [&](Enemy& e) { for (int i = 0; i < 10; ++i) e.Update(s.Turn()); e.TakeDamage(1); },
         2, EnemyReport::Summon, {{11, 2}}, {}, 1, 10, EnemyReport::None},
        {"kind 14 dies for 100 frames, then reports its defeat as the boss",
         EnemyKind::FinalCreature, 0, 0, 900, 900, [](Enemy& e) { e.MakeBoss(); e.Kill(true); },
         101, EnemyReport::BossDefeated, {{16, 101}}, {101}, 16, 101, EnemyReport::BossDefeated},
    };
    for (const auto& c : cases) {
        s.PlacePoet(c.poetX, c.poetY);
        auto enemy = CreateEnemy(c.kind, c.x, c.y, 1024, 1024, s.Turn());
        ASSERT_TRUE(enemy) << c.what;
        // Updates made in here come before the timeline and are not listed. Kind 9 runs 98 of
        // them, at counters 0 to 97; after 4 updates of Hurt it goes on at 98, so counter 100
        // falls on listed update 7.
        c.prepare(*enemy);
        const Timeline t = RunTimeline(s, *enemy, c.updates, c.lookFor);
        EXPECT_EQ(t.runs, c.runs) << c.what;
        EXPECT_EQ(t.reportedAt, c.reportedAt) << c.what;
        // An end state of 6 stands for either summoning state here, since both are accepted as
        // what follows state 5.
        if (c.kind == EnemyKind::Chaser && c.endState == 6) {
            EXPECT_TRUE(enemy->Is(ChaserState::SummoningWanderers) || enemy->Is(ChaserState::SummoningWalkers)) << c.what;
        } else {
            EXPECT_EQ(enemy->StateNumber(), c.endState) << c.what;
        }
        EXPECT_EQ(enemy->stateCounter, c.endCounter) << c.what;
        EXPECT_EQ(t.lastReport, c.lastReport) << c.what;
    }
}

TEST_F(CreatureTest, WhatEachKindSummons) {
    s.PlacePoet(900, 900);
    const struct {
        EnemyKind kind;
        std::function<void(Enemy&)> enter;
        EnemyKind child;
    } cases[] = {
        {EnemyKind::FanShooter, [](Enemy& e) { e.SetState(FanShooterState::Firing, 100); }, EnemyKind::ShotFan},
        {EnemyKind::Darter, [](Enemy& e) { e.SetState(DarterState::Firing, 30); }, EnemyKind::FastShot},
        {EnemyKind::Sidestepper, [](Enemy& e) { e.SetState(SidestepperState::Stepping, 100); }, EnemyKind::AxisWalker},
        {EnemyKind::Charger, [](Enemy& e) { e.SetState(ChargerState::FastShots, 220); }, EnemyKind::FastShot},
        {EnemyKind::Charger, [](Enemy& e) { e.SetState(ChargerState::Bursts, 100); }, EnemyKind::ShotBurst},
        {EnemyKind::BorderPatrol, [](Enemy& e) { e.SetState(BorderPatrolState::Patrolling, 100); }, EnemyKind::FanShooter},
    };
    for (const auto& c : cases) {
        auto enemy = CreateEnemy(c.kind, 500, 500, 1024, 1024, s.Turn());
        // Entering the state directly puts the enemy at its start, where the very first update
        // must summon; no row has to wait for the state to come round.
        c.enter(*enemy);
        EXPECT_EQ(enemy->Update(s.Turn()), EnemyReport::Summon) << "kind " << static_cast<int>(c.kind) << " state " << enemy->StateNumber();
        EXPECT_EQ(enemy->childKind, c.child) << "kind " << static_cast<int>(c.kind) << " state " << enemy->StateNumber();
    }
    // Kind 5 brings wanderers in one summoning state and axis walkers in the other.
    for (const auto& [st, child] : {std::pair{ChaserState::SummoningWanderers, EnemyKind::Wanderer},
                                    std::pair{ChaserState::SummoningWalkers, EnemyKind::AxisWalker}}) {
        // The same check for both summoning states, made on a Chaser directly because the state is
        // forced and nothing depends on how the enemy was created.
        Chaser chaser(500, 500, 1024, 1024);
        chaser.SetState(st, 100);
        EXPECT_EQ(chaser.Update(s.Turn()), EnemyReport::Summon);
        EXPECT_EQ(chaser.childKind, child);
    }
    // Kind 9 picks each child by rand() mod 7 from its list, on every counter divisible by
    // 100, 101, 102, 103, 104, 150 or 250; its state 1 never runs out, so the counter goes on.
    constexpr std::uint32_t kSeed = 2024;
    constexpr EnemyKind kChildren[7] = {EnemyKind::Darter,   EnemyKind::Dasher,     EnemyKind::FanShooter,
                                        EnemyKind::Wanderer, EnemyKind::AxisWalker, EnemyKind::SlowShot,
                                        EnemyKind::ShotFan};
    // A second generator with the same seed foretells the picks. The lists agree only while the
    // summoner draws exactly one number for each child and nothing else draws from the stage's
    // generator in between, creation included.
    GameRandom reference;
    reference.Seed(kSeed);
    std::vector<EnemyKind> expected;
    for (int counter = 0; counter < 2000; ++counter)
        for (const int beat : {100, 101, 102, 103, 104, 150, 250})
            if (counter % beat == 0) {
                expected.push_back(kChildren[reference.Next() % 7]);
                // One summon an update, however many beats meet: counter 0 is divisible by all
                // seven and counter 300 by both 100 and 150, yet each draws a single number.
                break;
            }
    // Seeded just before the enemy is made, so draws by the earlier cases cannot shift the
    // sequence.
    s.App().random.Seed(kSeed);
    auto summoner = CreateEnemy(EnemyKind::CentreSummoner, 512, 512, 1024, 1024, s.Turn());
    std::vector<EnemyKind> children;
    // Counters 0 to 1999, the same range the expected list was built from.
    for (int i = 0; i < 2000; ++i)
        if (summoner->Update(s.Turn()) == EnemyReport::Summon) {
            const EnemyKind k = summoner->childKind;
            // Names a kind outside the list by its number, which is easier to read than a mismatch
            // of two long lists.
            EXPECT_NE(std::find(std::begin(kChildren), std::end(kChildren), k), std::end(kChildren)) << static_cast<int>(k);
            children.push_back(k);
        }
    EXPECT_EQ(children, expected);
}

// Enemies run here from the state they are made in, with no state forced. Kind 5 far off covers
// 1.5 an update: toward a poet 300 right and 400 down, ten updates give 15 x 3/5 = 9 and 15 x 4/5
// = 12. Near the poet it moves along one axis, chosen by comparing signed differences: with the
// poet at -80, -10 the larger is dy, so it goes down although the poet is up and to the left.
TEST_F(CreatureTest, MovementOfTheKinds) {
    const struct {
        const char* what;
        EnemyKind kind;
        float x, y, poetX, poetY;
        int updates;
        // Kind 8 turns 50 inside the border, so near the right side x settles at 1024 - 50 = 974.
        // Kind 9 moves 1 an update, from 112 to 212 in 100.
        float endX, endY;
    } cases[] = {
        // 50 at 2.0, 30 at 1.5, 15 at 1.0, 5 at 0.5 toward the poet straight below.
        {"kind 3 slows down as it approaches", EnemyKind::FanShooter, 500, 100, 500, 1000, 100, 500, 100 + 100 + 45 + 15 + 2.5f},
        {"kind 4 darts along the axis of the larger distance", EnemyKind::Darter, 500, 500, 520, 900, 10, 500, 560},
        {"kind 5 chases straight at a far poet", EnemyKind::Chaser, 100, 100, 400, 500, 10, 109, 112},
        {"kind 5 near the poet with dy + 0.001 > dx goes down", EnemyKind::Chaser, 500, 500, 420, 490, 10, 500, 515},
        {"kind 5 near the poet with dx > dy goes right", EnemyKind::Chaser, 500, 500, 560, 470, 10, 515, 500},
        {"kind 6 far off closes in, slowly for five frames", EnemyKind::Sidestepper, 100, 500, 900, 500, 10, 100 + 5 * 1.5f + 5 * 3.5f, 500},
        {"kind 8 made near the right side turns down 50 inside it", EnemyKind::BorderPatrol, 980, 50, 500, 500, 4, 974, 50 + 3 * 3},
        {"kind 8 made near the top turns right 50 inside it", EnemyKind::BorderPatrol, 500, 40, 500, 500, 4, 506, 50},
        {"kind 9 heads for the middle of the stage", EnemyKind::CentreSummoner, 112, 512, 900, 900, 100, 212, 512},
        {"kind 14 stands in the middle wherever it was made", EnemyKind::FinalCreature, 10, 10, 900, 900, 50, 512, 512},
    };
    for (const auto& c : cases) {
        s.PlacePoet(c.poetX, c.poetY);
        auto enemy = CreateEnemy(c.kind, c.x, c.y, 1024, 1024, s.Turn());
        for (int i = 0; i < c.updates; ++i) enemy->Update(s.Turn());
        // The tolerance allows for rounding in up to 100 float additions, while still being far
        // smaller than one step of the slowest row.
        EXPECT_NEAR(enemy->x, c.endX, 0.05f) << c.what;
        EXPECT_NEAR(enemy->y, c.endY, 0.05f) << c.what;
    }
}

TEST_F(CreatureTest, NothingGoesAstrayOnThePoetsOwnSpot) {
    // Made right on the poet, every kind keeps finite positions and headings; the shot
    // patterns fired from the poet's spot too.
    s.PlacePoet(500, 500);
    for (int code = 0; code < kEnemyKindCount; ++code) {
        const auto kind = static_cast<EnemyKind>(code);
        auto enemy = CreateEnemy(kind, 500, 500, 1024, 1024, s.Turn());
        // Not every number below the count has to give an enemy, so a null is passed over here,
        // while the timeline test treats it as a failure.
        if (!enemy) continue;
        for (int i = 0; i < 400; ++i) {
            enemy->Update(s.Turn());
            // Keep it on the poet's spot, where every aim has no direction.
            if (kind != EnemyKind::BorderPatrol && kind != EnemyKind::CentreSummoner && kind != EnemyKind::FinalCreature)
                s.PlacePoet(enemy->x, enemy->y);
        }
        // Normalising a direction of length zero divides 0 by 0 and gives NaN, which then survives
        // every addition to a position. That is why looking once after 400 updates is enough for a
        // coordinate built up step by step.
        EXPECT_TRUE(std::isfinite(enemy->x) && std::isfinite(enemy->y)) << "kind " << code;
        EXPECT_TRUE(std::isfinite(enemy->hx) && std::isfinite(enemy->hy)) << "kind " << code;
    }
    StarField stars(s.App().device, s.context, 1024, 1024);
    ItemField items(s.App().device, s.context, 1024, 1024);
    EnemyField field(s.App().device, s.context, 1024, 1024);
    // The loop above dragged the poet along with the enemies, so he is put back where the shots
    // will be fired.
    s.PlacePoet(500, 500);
    for (const EnemyKind pattern : {EnemyKind::SlowShot, EnemyKind::ShotFan, EnemyKind::ShotBurst, EnemyKind::FastShot}) field.Summon(pattern, 500, 500, s.Turn());
    // One slow shot, three in the fan, twenty in the burst and one fast shot. Checked before the
    // updates, since a shot that is gone could not be tested below.
    ASSERT_EQ(field.shots.size(), 1u + 3u + 20u + 1u);
    for (int i = 0; i < 5; ++i) field.Update(s.poet->GetPosition(), stars, items, true);
    for (const auto& shot : field.shots) EXPECT_TRUE(std::isfinite(shot->x) && std::isfinite(shot->y));
}

TEST_F(CreatureTest, Kind5LetsNotesThroughWhileSummoning) {
    s.PlacePoet(500, 500);
    // Kind 5 reports Recovering in states 6 and 7 and nowhere else: its recovery timer is
    // never consulted.
    const struct {
        ChaserState state;
        int recoveryTimer;
        int reported;
        // Whether a note may hurt it. This goes with the reported state: false exactly in the two
        // rows that report Recovering.
        bool hit;
    } cases[] = {
        {ChaserState::Chasing, 0, 1, true},
        {ChaserState::Chasing, 3, 1, true},
        {ChaserState::SummoningWanderers, 0, kShownRecovering, false},
        {ChaserState::SummoningWalkers, 0, kShownRecovering, false},
    };
    for (const auto& c : cases) {
        Chaser chaser(500, 500, 1024, 1024);
        chaser.SetState(c.state, 100);
        chaser.recoveryTimer = c.recoveryTimer;
        EXPECT_EQ(chaser.ShownState(), c.reported) << static_cast<int>(c.state) << " timer " << c.recoveryTimer;
        EXPECT_EQ(chaser.CanBeHit(), c.hit) << static_cast<int>(c.state) << " timer " << c.recoveryTimer;
        NoteField notes(s.App().device, s.context, 1024, 1024);
        // Placed on the same spot as the enemy below, so the two overlap and only the enemy's
        // state decides whether the note counts.
        notes.notes.push_back(std::make_unique<VoiceNote>(500.0f, 500.0f, 1024.0f, 1024.0f, 5, 50, 0, 5.0f));
        OwnedList<Enemy> list;
        // A second Chaser in the same state, because the list owns its enemies; the local one
        // above answers the direct questions.
        list.push_back(std::make_unique<Chaser>(500, 500, 1024, 1024));
        list.back()->SetState(c.state, 100);
        list.back()->recoveryTimer = c.recoveryTimer;
        notes.CheckHits(list, s.View());
        // 300 is the health a Chaser starts with, so anything below it means the note struck.
        EXPECT_EQ(list.back()->hitPoints < 300, c.hit) << static_cast<int>(c.state) << " timer " << c.recoveryTimer;
    }
    // A hurt kind 5 resumes the state it was hurt in, where it was.
    Chaser chaser(500, 500, 1024, 1024);
    chaser.SetState(ChaserState::SummoningWanderers, 100);
    for (int i = 0; i < 20; ++i) chaser.Update(s.Turn());
    chaser.TakeDamage(1);
    // Hurt lasts these four updates, and the last of them brings the old state back. The counter
    // is held meanwhile: 20 updates before the damage, still 20 after it.
    for (int i = 0; i < 4; ++i) chaser.Update(s.Turn());
    EXPECT_TRUE(chaser.Is(ChaserState::SummoningWanderers));
    EXPECT_EQ(chaser.stateCounter, 20);
    EXPECT_EQ(chaser.ShownState(), kShownRecovering) << "the recovery timer is not consulted, the state is";

    // Hurt while chasing: once Hurt ends the timer runs, yet kind 5 reports its state, where
    // kind 7 (which consults the timer) reports Recovering.
    const struct {
        EnemyKind kind;
        int reported;
    } resumed[] = {{EnemyKind::Chaser, 1}, {EnemyKind::Charger, kShownRecovering}};
    for (const auto& r : resumed) {
        s.PlacePoet(900, 900);
        auto boss = CreateEnemy(r.kind, 500, 500, 1024, 1024, s.Turn());
        // Both kinds stay in state 1 for more than 50 updates from creation, so 20 leave them in
        // it and the damage interrupts the same state number for both.
        for (int i = 0; i < 20; ++i) boss->Update(s.Turn());
        boss->TakeDamage(1);
        for (int i = 0; i < 4; ++i) boss->Update(s.Turn());
        EXPECT_EQ(boss->StateNumber(), 1) << "kind " << static_cast<int>(r.kind);
        EXPECT_EQ(boss->stateCounter, 20) << "kind " << static_cast<int>(r.kind);
        // Checked for both kinds, so the different answers on the next line come from how each
        // kind uses the timer and not from its value.
        EXPECT_EQ(boss->recoveryTimer, 4) << "kind " << static_cast<int>(r.kind);
        EXPECT_EQ(boss->ShownState(), r.reported) << "kind " << static_cast<int>(r.kind);
    }
}

class CreatureDrawTest : public CreatureTest {
protected:
    // Built from the fixture of the base class, which C++ constructs before any member of a
    // derived class.
    EnemyDrawing drawing{s};
};

TEST_F(CreatureDrawTest, ColoursOfTheKinds) {
    s.PlacePoet(900, 900);
    const struct {
        const char* what;
        EnemyKind kind;
        std::function<void(Enemy&)> prepare;
        // Alpha, red, green, blue from the top byte down. A value of 0 is no colour but marks the
        // row to be drawn faded.
        platform::Argb colour;
    } cases[] = {
        {"kind 2 normal", EnemyKind::Dasher, [](Enemy&) {}, 0xFFFFC8C8u},
        {"kind 3 normal", EnemyKind::FanShooter, [](Enemy&) {}, 0xFFFFFFFFu},
        {"kind 5 at full health", EnemyKind::Chaser, [](Enemy&) {}, 0xB4FFFFFFu},
        {"kind 5 at half health", EnemyKind::Chaser, [](Enemy& e) { e.hitPoints = 150; }, 0xB47F7FFFu},
        {"kind 5 summoning, frames 0..9", EnemyKind::Chaser, [](Enemy& e) { e.SetState(ChaserState::SummoningWanderers, 100); e.stateCounter = 9; }, 0xFF00FF00u},
        {"kind 5 summoning, frames 10..19", EnemyKind::Chaser, [](Enemy& e) { e.SetState(ChaserState::SummoningWalkers, 100); e.stateCounter = 10; }, 0xFFFF0000u},
        {"kind 5 hurt", EnemyKind::Chaser, [](Enemy& e) { e.TakeDamage(1); }, 0xB49696FFu},
        {"kind 6 at half health", EnemyKind::Sidestepper, [](Enemy& e) { e.hitPoints = 250; }, 0xB4FFFF7Fu},
        {"kind 7 standing, frames 5..9", EnemyKind::Charger, [](Enemy& e) { e.stateCounter = 5; }, 0xFFFFFF00u},
        {"kind 7 standing, frames 0..4", EnemyKind::Charger, [](Enemy&) {}, 0xFF00FFFFu},
        {"kind 7 firing, at half health", EnemyKind::Charger, [](Enemy& e) { e.SetState(ChargerState::FastShots, 220); e.hitPoints = 250; }, 0xB4FF7F7Fu},
        {"kind 8 normal", EnemyKind::BorderPatrol, [](Enemy&) {}, 0xB4FFFFFFu},
        {"kind 9 at half health", EnemyKind::CentreSummoner, [](Enemy& e) { e.hitPoints = 750; }, 0xB47F7FFFu},
        {"kind 4 hurt, odd frame", EnemyKind::Darter, [&](Enemy& e) { e.TakeDamage(1); e.Update(s.Turn()); }, 0xE6FF9696u},
        {"kind 2 faded", EnemyKind::Dasher, [](Enemy&) {}, 0},
    };
    for (const auto& c : cases) {
        auto enemy = CreateEnemy(c.kind, 500, 500, 1024, 1024, s.Turn());
        // Half health shows as 0x7F in the channels that fade: 255 x 150 / 300 = 127.5, cut to
        // 127. Kind 5 loses red and green, kind 6 blue, kind 7 green and blue. In the summoning
        // rows the colour changes between counters 9 and 10, and the counter is written after
        // SetState so that entering the state cannot overwrite it.
        c.prepare(*enemy);
        const bool faded = c.colour == 0;
        // A fade level of 100 is 0x64, which replaces red, green and blue alike while alpha stays
        // at 0xB4. The reddish tint of kind 2 is gone as well.
        EXPECT_EQ(drawing.Drawn(*enemy, faded ? FadeLevel(100) : std::nullopt).colour, faded ? 0xB4646464u : c.colour) << c.what;
    }
    // Kind 4 wears its own random tint at 0xB4 alpha.
    auto darter = CreateEnemy(EnemyKind::Darter, 500, 500, 1024, 1024, s.Turn());
    // The shift leaves alpha alone, the one part of the colour that does not depend on the random
    // tint.
    EXPECT_EQ(drawing.Drawn(*darter).colour >> 24, 0xB4u);
}

// Counters are chosen so that a spinning sprite stands at exactly 90 degrees: 3 frames of 30 or 6
// of 15. A kind that should not turn gets such a counter too, so a spin added by mistake would
// show.
TEST_F(CreatureDrawTest, SpinsAndSizes) {
    s.PlacePoet(900, 900);
    const struct {
        const char* what;
        EnemyKind kind;
        std::function<void(Enemy&)> prepare;
        // The cell is 64 wide. Kind 2 is drawn at 1.3 times that, 83.2, and kind 4 at 1.5 times,
        // 96. Kind 9 at counter 5 is halfway through dying and down to 32.
        float width;     // drawn size of one side
        bool quarterTurn;  // turned by 90 degrees: the top edge stands upright
    } cases[] = {
        {"kind 2 standing at a wall spins 30 degrees a frame", EnemyKind::Dasher,
         [](Enemy& e) { e.SetState(DasherState::Spinning, 20); e.stateCounter = 3; }, 64 * 1.3f, true},
        {"kind 2 dashing does not turn", EnemyKind::Dasher, [](Enemy& e) { e.stateCounter = 3; }, 64 * 1.3f, false},
        {"kind 4 firing spins 15 degrees a frame", EnemyKind::Darter,
         [](Enemy& e) { e.SetState(DarterState::Firing, 30); e.stateCounter = 6; }, 64 * 1.5f, true},
        {"kind 7 firing fast shots spins", EnemyKind::Charger,
         [](Enemy& e) { e.SetState(ChargerState::FastShots, 220); e.stateCounter = 3; }, 128, true},
        {"kind 7 calling reinforcements does not turn", EnemyKind::Charger,
         [](Enemy& e) { e.SetState(ChargerState::Reinforcing, 300); e.stateCounter = 3; }, 128, false},
        {"kind 9 halfway through dying shrinks to half the cell", EnemyKind::CentreSummoner,
         [](Enemy& e) { e.Kill(true); e.stateCounter = 5; }, 32, false},
        {"kind 14 is drawn twice the cell", EnemyKind::FinalCreature, [](Enemy&) {}, 128, false},
    };
    for (const auto& c : cases) {
        auto enemy = CreateEnemy(c.kind, 500, 500, 1024, 1024, s.Turn());
        c.prepare(*enemy);
        const auto q = drawing.Drawn(*enemy);
        EXPECT_NEAR(EnemyDrawing::Width(q), c.width, 0.5f) << c.what;
        // Corners 0 and 1 are the ends of the top edge. Unturned they lie a full width apart in x;
        // after a quarter turn one is above the other and the difference is close to 0. The
        // absolute value keeps an upside-down sprite, with a negative difference, from passing as
        // a quarter turn.
        const float dx = q.corners[1].x - q.corners[0].x;
        EXPECT_EQ(std::fabs(dx) < 0.5f, c.quarterTurn) << c.what;
    }
}

}  // namespace
