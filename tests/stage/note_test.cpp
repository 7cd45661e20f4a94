#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input_sources.h"
#include "stage/enemies/wanderer.h"
#include "stage/note_field.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

class NoteTest : public ::testing::Test {
protected:
    NoteTest() : field(s.App().device, s.context, 1024, 1024) {}

    void Fire(bool held) {
        s.f.hp.Keyboard().ReleaseAll();
        if (held) s.f.hp.Keyboard().SetKey(key::Z, true);
        field.FireAndUpdate(s.Held().Has(Button::Performance), *s.poet);
    }
    // The flight angle of each organ note from `first` on, in list order, in degrees with
    // y growing downward (so +30 is turned clockwise on the screen).
    std::vector<int> Angles(const NoteField& from, std::size_t first = 0) const {
        std::vector<int> angles;
        for (std::size_t i = first; i < from.notes.size(); ++i) {
            const auto& organ = static_cast<const OrganNote&>(*from.notes[i]);
            angles.push_back(static_cast<int>(std::lround(std::atan2(organ.vy, organ.vx) * 57.29578f)));
        }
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
    // The press makes 0, +30, -30, +60, -60 degrees off the facing, as far as the room goes;
    // the field takes them last first, so its list holds them in the reverse order.
    const struct {
        int facing, maxNotes, flying;
        float startX, startY;  // 40 pixels ahead of the poet
        std::vector<int> angles;
    } cases[] = {
        {1, 1, 0, 552, 512, {0}},
        {1, 2, 0, 552, 512, {30, 0}},
        {1, 3, 0, 552, 512, {-30, 30, 0}},
        {1, 4, 0, 552, 512, {60, -30, 30, 0}},
        {1, 5, 0, 552, 512, {-60, 60, -30, 30, 0}},
        {1, 7, 0, 552, 512, {-60, 60, -30, 30, 0}},   // five at most
        {1, 5, 2, 552, 512, {-30, 30, 0}},            // two already flying: room for three
        {2, 5, 0, 512, 472, {-150, -30, -120, -60, -90}},
        {6, 3, 0, 540.28f, 483.72f, {-75, -15, -45}},
    };
    for (const auto& c : cases) {
        s.poet->facing = c.facing;
        NoteField organ(s.App().device, s.context, 1024, 1024);
        organ.SetPrototype(std::make_unique<OrganNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 30, 0.0f, 0.0f, 5.0f));
        organ.maxNotes = c.maxNotes;
        for (int i = 0; i < c.flying; ++i)
            organ.notes.push_back(std::make_unique<OrganNote>(0.0f, 0.0f, 1024.0f, 1024.0f, 1, 30, 9.0f, 9.0f, 5.0f));
        s.context.noteTrigger.Fire(false);
        s.f.hp.Keyboard().ReleaseAll();
        s.f.hp.Keyboard().SetKey(key::Z, true);
        organ.FireAndUpdate(s.Held().Has(Button::Performance), *s.poet);
        const auto flying = static_cast<std::size_t>(c.flying);
        EXPECT_EQ(Angles(organ, flying), c.angles) << "facing " << c.facing << " room " << c.maxNotes - c.flying;
        for (std::size_t i = flying; i < organ.notes.size(); ++i) {
            const auto& note = static_cast<const OrganNote&>(*organ.notes[i]);
            EXPECT_NEAR(std::hypot(note.vx, note.vy), 5, 0.001) << "facing " << c.facing;
            EXPECT_NEAR(note.x - note.vx, c.startX, 0.01) << "facing " << c.facing << " note " << i;
            EXPECT_NEAR(note.y - note.vy, c.startY, 0.01) << "facing " << c.facing << " note " << i;
        }
    }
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
    EXPECT_FALSE(s.context.noteTrigger.Fire(true)) << "but the press is used up";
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
    // Each update turns it 3.6 degrees clockwise on the screen, then sets the radius to
    // 32 + (age before the update) / 2: after n updates it stands at 90 + 3.6 n degrees.
    const struct {
        int updates;
        float dx, dy;  // from the poet
    } turns[] = {
        {25, -44, 0},   // a quarter turn: 180 degrees, left of the poet
        {50, 0, -56},   // a half turn: 270 degrees, above the poet
        {75, 69, 0},    // three quarters: 360 degrees, right of the poet
    };
    int updates = 1;
    for (const auto& t : turns) {
        while (updates < t.updates) {
            Fire(false);
            ++updates;
        }
        EXPECT_NEAR(field.notes[0]->x - 512, t.dx, 0.01) << t.updates << " updates";
        EXPECT_NEAR(field.notes[0]->y - 512, t.dy, 0.01) << t.updates << " updates";
    }
    while (updates < 101) {
        Fire(false);
        ++updates;
    }
    EXPECT_NEAR(std::hypot(field.notes[0]->x - 512, field.notes[0]->y - 512), 82, 0.01) << "radius grows half a pixel a frame";
    EXPECT_GT(field.notes[0]->y, 512) << "a full turn after 100 frames";
    EXPECT_NEAR(field.notes[0]->x - 512, 82 * std::cos(93.6f * 0.017453292f), 0.01) << "back at the first update's 93.6 degrees";
}

TEST_F(NoteTest, SizeByPower) {
    const struct {
        int power, half;
    } cases[] = {{1, 16}, {2, 16}, {3, 22}, {4, 22}, {5, 48}, {9, 48}, {10, 64}, {24, 64}, {25, 96}};
    for (const auto& c : cases) {
        VoiceNote note(512, 512, 1024, 1024, c.power, 50, 0, 5);
        const ScreenRect r = note.HitRect(s.View());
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
        field.CheckHits(enemies, s.View());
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
    AddEnemy(enemies, 5).SetState(EnemyState::Hurt, 3);
    AddEnemy(enemies, 5).recoveryTimer = 2;
    AddEnemy(enemies, 5).Kill(true);
    field.notes.push_back(std::make_unique<VoiceNote>(s.poet->x + 40, s.poet->y, 1024.0f, 1024.0f, 3, 50, 1, 5.0f));
    field.CheckHits(enemies, s.View());
    for (const auto& enemy : enemies) EXPECT_EQ(enemy->hitPoints, 5);
    EXPECT_EQ(field.notes.size(), 1u);
}

}  // namespace
