#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/input_sources.h"
#include "stage/enemies/wanderer.h"
#include "stage/note_field.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

class NoteTest : public ::testing::Test {
protected:
    NoteTest() : field(s.App().device, 1024, 1024) { NoteFireLatch = false; }

    void Fire(bool held) {
        s.f.hp.Keyboard().ReleaseAll();
        if (held) s.f.hp.Keyboard().SetKey(key::Z, true);
        field.FireAndUpdate(s.App().input);
    }
    std::vector<int> Angles() const {
        std::vector<int> angles;
        for (const auto& note : field.notes) {
            const auto& organ = static_cast<const OrganNote&>(*note);
            angles.push_back(static_cast<int>(std::lround(std::atan2(organ.vy, organ.vx) * 57.29578f)));
        }
        std::sort(angles.begin(), angles.end());
        return angles;
    }
    // An enemy on the poet's spot with the given hit points.
    Enemy& AddEnemy(OwnedList<Enemy>& list, int hitPoints) {
        list.push_back(std::make_unique<Wanderer>(s.poet->x + 40, s.poet->y, 1024, 1024));
        list.back()->hitPoints = hitPoints;
        return *list.back();
    }

    StageFixture s;
    NoteField field;
};

TEST_F(NoteTest, OrganFansOutAsManyNotesAsThereIsRoom) {
    s.poet->facing = 1;
    field.SetPrototype(std::make_unique<OrganNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 30, 0.0f, 0.0f, 5.0f));
    field.maxNotes = 5;
    Fire(true);
    EXPECT_EQ(Angles(), (std::vector<int>{-60, -30, 0, 30, 60}));

    NoteField second(s.App().device, 1024, 1024);
    second.SetPrototype(std::make_unique<OrganNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 30, 0.0f, 0.0f, 5.0f));
    second.maxNotes = 5;
    for (int i = 0; i < 2; ++i) second.notes.push_back(std::make_unique<OrganNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 30, 9.0f, 9.0f, 5.0f));
    NoteFireLatch = false;
    s.f.hp.Keyboard().SetKey(key::Z, true);
    second.FireAndUpdate(s.App().input);
    std::vector<int> angles;
    for (std::size_t i = 2; i < second.notes.size(); ++i) {
        const auto& organ = static_cast<const OrganNote&>(*second.notes[i]);
        angles.push_back(static_cast<int>(std::lround(std::atan2(organ.vy, organ.vx) * 57.29578f)));
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<int>{-30, 0, 30}));
}

TEST_F(NoteTest, OnePressOneVolleyAndTheCapHolds) {
    s.poet->facing = 1;
    field.SetPrototype(std::make_unique<VoiceNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 50, 0, 5.0f));
    field.maxNotes = 2;
    Fire(true);
    Fire(true);
    EXPECT_EQ(field.notes.size(), 1u) << "holding fires once";
    Fire(false);
    Fire(true);
    EXPECT_EQ(field.notes.size(), 2u);
    Fire(false);
    Fire(true);
    EXPECT_EQ(field.notes.size(), 2u) << "no room: nothing fired";
    EXPECT_TRUE(NoteFireLatch) << "but the press is used up";
}

TEST_F(NoteTest, VoiceStartsAheadFliesStraightAndLivesFiftyOneUpdates) {
    s.poet->facing = 2;
    field.SetPrototype(std::make_unique<VoiceNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 50, 0, 5.0f));
    field.maxNotes = 2;
    Fire(true);
    ASSERT_EQ(field.notes.size(), 1u);
    EXPECT_NEAR(field.notes[0]->x, 512, 0.01);
    EXPECT_NEAR(field.notes[0]->y, 512 - 40 - 5, 0.01) << "40 ahead, then its first move";
    int updates = 1;
    while (!field.notes.empty()) {
        Fire(false);
        ++updates;
        ASSERT_LE(updates, 60);
    }
    EXPECT_EQ(updates, 51);
}

TEST_F(NoteTest, FluteFacedUpStartsBelowThePoetAndCircles) {
    s.poet->facing = 2;
    field.SetPrototype(std::make_unique<FluteNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 200, 0.0f));
    field.maxNotes = 1;
    Fire(true);
    ASSERT_EQ(field.notes.size(), 1u);
    EXPECT_GT(field.notes[0]->y, 512 + 31);
    EXPECT_NEAR(std::hypot(field.notes[0]->x - 512, field.notes[0]->y - 512), 32, 0.01);
    for (int i = 0; i < 100; ++i) Fire(false);
    EXPECT_NEAR(std::hypot(field.notes[0]->x - 512, field.notes[0]->y - 512), 82, 0.01) << "radius grows half a pixel a frame";
    EXPECT_GT(field.notes[0]->y, 512) << "a full turn after 100 frames";
}

TEST_F(NoteTest, SizeByPower) {
    const struct {
        int power, half;
    } cases[] = {{1, 16}, {2, 16}, {3, 22}, {4, 22}, {5, 48}, {9, 48}, {10, 64}, {24, 64}, {25, 96}};
    for (const auto& c : cases) {
        VoiceNote note(512, 512, 1024, 1024, c.power, 50, 0, 5);
        const ScreenRect r = note.HitRect();
        EXPECT_EQ(r.right - 512, c.half) << c.power;
    }
}

TEST_F(NoteTest, PiercingSpendsPowerOnEveryKill) {
    const struct {
        int power;
        std::vector<int> hitPoints;  // enemies, walked last to first
        std::vector<int> hitPointsAfter;
        bool noteLeft;
        int powerLeft;
    } cases[] = {
        {3, {1, 1}, {-1, -2}, true, 1},        // two kills, one point left
        {1, {5}, {4}, false, 0},               // a survivor stops the note
        {2, {3, 2}, {3, 0}, false, 0},         // the kill spends all: the next one is only stunned
    };
    for (const auto& c : cases) {
        OwnedList<Enemy> enemies;
        for (int hp : c.hitPoints) AddEnemy(enemies, hp);
        field.notes.clear();
        field.notes.push_back(std::make_unique<VoiceNote>(s.poet->x + 40, s.poet->y, 1024.0f, 1024.0f, c.power, 50, 1, 5.0f));
        field.CheckHits(enemies);
        for (std::size_t i = 0; i < enemies.size(); ++i)
            EXPECT_EQ(enemies[i]->hitPoints, c.hitPointsAfter[i]) << "power " << c.power << " enemy " << i;
        ASSERT_EQ(!field.notes.empty(), c.noteLeft) << "power " << c.power;
        if (c.noteLeft) {
            EXPECT_EQ(field.notes[0]->power, c.powerLeft);
        }
    }
}

TEST_F(NoteTest, HurtRecoveringAndDyingEnemiesLetNotesThrough) {
    OwnedList<Enemy> enemies;
    AddEnemy(enemies, 5).SetState(kEnemyHurt, 3);
    AddEnemy(enemies, 5).recoveryTimer = 2;
    AddEnemy(enemies, 5).Kill(true);
    field.notes.push_back(std::make_unique<VoiceNote>(s.poet->x + 40, s.poet->y, 1024.0f, 1024.0f, 3, 50, 1, 5.0f));
    field.CheckHits(enemies);
    for (const auto& enemy : enemies) EXPECT_EQ(enemy->hitPoints, 5);
    EXPECT_EQ(field.notes.size(), 1u);
}

}  // namespace
