/*
 * Runs the star, item and enemy fields of a stage and checks what they add, remove and count. The
 * enemy field's update is handed the other two fields, because kills drop stars and items into
 * them; the stars and items themselves move only when a test updates their own field. Tests often
 * fill the public lists directly, which goes round the caps and the random spawning. Deaths take
 * ten frames plus one for the report, hence the many runs of 11 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "app/game_random.h"
#include "stage/enemies/shots.h"
#include "stage/enemies/wanderer.h"
#include "stage/enemy_field.h"
#include "stage/item.h"
#include "stage/star_field.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;

// A creature that only stands and dies; with the chaser's numbers it can be made a boss.
class Dummy : public Enemy {
public:
    // The long duration keeps the state from expiring within a test. As a Wanderer it has 3 hit
    // points and is worth one star; as a Chaser it is worth 200 and honours the boss mark.
    Dummy(float px, float py, EnemyKind kind = EnemyKind::Wanderer) : Enemy(px, py, 1024, 1024, kind) { SetState(WandererState::Running, 100000); }
    // What the test stores in report is handed to CommonEnd as the outcome of an ordinary update,
    // so a test can make the creature call for reinforcements, for instance. Dying still takes
    // precedence and gives its own report.
    EnemyReport Update(const EnemyTurn& turn) override { return CommonEnd(turn, report); }
    EnemyReport report = EnemyReport::None;
};

class FieldTest : public ::testing::Test {
protected:
    // The fields are built from the fixture's device and context, so the fixture must be the first
    // member.
    FieldTest() : stars(s.App().device, s.context, 1024, 1024), items(s.App().device, s.context, 1024, 1024), enemies(s.App().device, s.context, 1024, 1024) {}

    void Fill(int count) {
        // Pushed straight into the list, so neither the cap on summons nor the one on spawners
        // applies.
        for (int i = 0; i < count; ++i) enemies.enemies.push_back(std::make_unique<Dummy>(100.0f, 100.0f));
    }
    void Run(int frames, bool noSpawn = false) {
        for (int i = 0; i < frames; ++i) enemies.Update(s.poet->GetPosition(), stars, items, noSpawn);
    }

    StageFixture s;
    StarField stars;
    ItemField items;
    EnemyField enemies;
};

TEST_F(FieldTest, DropStarsInChunksThatAddUp) {
    for (const int amount : {0, 1, 7, 25, 100, 2500}) {
        stars.stars.clear();
        stars.DropStars(10, 10, amount);
        int sum = 0;
        // Upper limit for every star but the last, which takes the remainder and is exempt. An
        // amount of 100 allows 10 to 49 for each of the others, 25 allows 10 or 11. An amount of 7
        // is too small to split and makes one star.
        const int limit = std::max(amount / 2, 2);
        for (std::size_t i = 0; i < stars.stars.size(); ++i) {
            const int v = stars.stars[i]->value;
            sum += v;
            if (i + 1 < stars.stars.size()) {
                EXPECT_GE(v, 10) << amount;
                EXPECT_TRUE(v == 10 || v < limit) << amount;
            }
        }
        EXPECT_EQ(sum, amount);
        if (amount == 7) {
            ASSERT_EQ(stars.stars.size(), 1u);
            EXPECT_EQ(stars.stars[0]->value, 7);
        }
    }
}

TEST_F(FieldTest, DroppedStarIsCountedOnItsFiftiethUpdateWhereverItIs) {
    stars.DropStars(900, 100, 7);
    // The star stays uncounted through 49 updates and is credited on the fiftieth, though it lies
    // far from the poet and is never touched.
    for (int i = 0; i < 49; ++i) stars.Update(*s.poet, s.View());
    EXPECT_EQ(stars.chargeStars, 0);
    EXPECT_EQ(stars.stars.size(), 1u);
    stars.Update(*s.poet, s.View());
    EXPECT_EQ(stars.chargeStars, 7);
    EXPECT_TRUE(stars.stars.empty());
}

TEST_F(FieldTest, RemovalDuringAPassSkipsNothing) {
    // Stars with age 49 expire in this pass and those with age 10 stay. Two expiring neighbours
    // and one at the very end catch a loop that steps past the next element after erasing one.
    const int ages[] = {49, 10, 49, 49, 10, 49};
    for (int age : ages) {
        stars.stars.push_back(std::make_unique<Star>(500.0f, 500.0f, 1024.0f, 1024.0f, 10, 50));
        stars.stars.back()->age = age;
    }
    stars.Update(*s.poet, s.View());
    // Four stars of value 10 expire, and each is counted once.
    EXPECT_EQ(stars.chargeStars, 40);
    ASSERT_EQ(stars.stars.size(), 2u);
    for (const auto& star : stars.stars) EXPECT_EQ(star->age, 11) << "each survivor updated exactly once";
}

TEST_F(FieldTest, RewardShowerNeverExpiresAndAddsNothing) {
    stars.DropStars(10, 10, 30);
    // Even an empty reward clears the stars dropped before and turns the reward mode on.
    stars.StartReward(0);
    EXPECT_TRUE(stars.stars.empty());
    EXPECT_TRUE(stars.rewardMode);

    stars.chargeStars = 55;
    stars.StartReward(240);
    int sum = 0;
    for (const auto& star : stars.stars) {
        sum += star->value;
        EXPECT_EQ(star->lifetime, -1);
    }
    EXPECT_EQ(sum, 240);
    const std::size_t count = stars.stars.size();
    s.PlacePoet(-1000, -1000);  // out of reach: nothing is picked up
    // Longer than the 50 updates after which a dropped star is counted, so a shower that could
    // expire would lose stars here.
    for (int i = 0; i < 60; ++i) stars.Update(*s.poet, s.View());
    EXPECT_EQ(stars.stars.size(), count);
    s.PlacePoet(512, 512);
    // The limit of 2000 only keeps a failing test from running forever.
    for (int i = 0; i < 2000 && !stars.stars.empty(); ++i) stars.Update(*s.poet, s.View());
    EXPECT_TRUE(stars.stars.empty()) << "the stars fly to the poet and are picked up";
    // Picking up reward stars leaves the count at the 55 set before; their 240 is not added.
    EXPECT_EQ(stars.chargeStars, 55);
}

TEST_F(FieldTest, StarOnThePoetsSpotStaysPut) {
    Star star(512, 512, 1024, 1024, 10, 50);
    star.age = 3;
    // Gives the star a speed that would carry it away if homing left it alone. At distance zero
    // there is no direction to the poet, and the star must neither drift nor become NaN.
    star.vx = star.vy = 1;
    star.HomeOnPoet(*s.poet);
    star.Update(s.App().random);
    EXPECT_FLOAT_EQ(star.x, 512);
    EXPECT_FLOAT_EQ(star.y, 512);
}

TEST_F(FieldTest, ItemsLeaveAtAnEdgeTheyMoveInto) {
    const struct {
        float x, y, vx, vy;
        bool removed;
    } cases[] = {
        {0, 500, -1, 0, true},     {0, 500, 1, 0, false},     {1024, 500, 1, 0, true},
        {500, 0, 0.5f, -0.5f, true}, {500, 1024, 0, 1, true}, {500, 500, 1, 1, false},
    };
    for (const auto& c : cases) {
        Item item(c.x, c.y, 1024, 1024, ItemKind::Barrier, s.App().random);
        // The constructor is given the random generator, so the velocity is overwritten to make
        // the case exact. Position alone does not decide: at x = 0 a speed of -1 removes the item
        // and a speed of 1 keeps it.
        item.vx = c.vx;
        item.vy = c.vy;
        EXPECT_EQ(item.Update() == ItemReport::AtEdge, c.removed) << c.x << "," << c.y;
    }
}

TEST_F(FieldTest, EveryItemTouchingThePoetIsPickedUp) {
    s.poet->vitality = 5;
    items.AddItem(512, 512, ItemKind::Vitality);
    items.AddItem(514, 512, ItemKind::Vitality);
    items.AddItem(900, 900, ItemKind::Barrier);
    // Stops the items so that they cannot drift out of the poet's reach before the check.
    for (auto& item : items.items) item->vx = item->vy = 0;
    items.Update(*s.poet, s.View());
    // Both vitality items count in the same pass, 5 + 1 + 1, and only the distant barrier remains.
    EXPECT_EQ(s.poet->vitality, 7);
    EXPECT_EQ(items.items.size(), 1u);
}

// The item sheet holds the barrier's cell, then the vitality's, side by side.
TEST_F(FieldTest, AnItemShowsTheCellOfItsKind) {
    const struct {
        ItemKind kind;
        int sourceLeft;
    } cases[] = {{ItemKind::Barrier, 0}, {ItemKind::Vitality, 32}};
    for (const auto& c : cases) {
        // Leaves one item per case, so the frame holds exactly one quad.
        items.items.clear();
        items.AddItem(512, 512, c.kind);
        s.f.hp.Renderer().Clear(0);
        items.Draw(std::nullopt, s.View());
        s.f.hp.Renderer().Present();
        const auto& quads = s.f.hp.Renderer().LastFrame().quads;
        ASSERT_EQ(quads.size(), 1u) << c.sourceLeft;
        EXPECT_EQ(quads[0].source.left, c.sourceLeft);
        EXPECT_EQ(quads[0].source.right - quads[0].source.left, 32) << c.sourceLeft;
    }
}

TEST_F(FieldTest, SpawnerWaitsItsPeriodThenSpawnsAtRandomAndWaitsAgain) {
    const int index = enemies.AddSpawner(512, 30, 200);
    enemies.spawners[0]->kinds = {EnemyKind::Wanderer};
    EXPECT_EQ(index, 0);
    // The first 200 frames are the waiting period and cannot spawn anything.
    Run(200);
    EXPECT_TRUE(enemies.enemies.empty());
    int frames = 0;
    // After the wait the spawn depends on chance, so the frames are stepped singly until one
    // happens. The bound of 100 turns a spawner that never fires into a failure instead of an
    // endless loop.
    while (enemies.enemies.empty()) {
        Run(1);
        ASSERT_LT(++frames, 100);
    }
    EXPECT_EQ(enemies.spawners[0]->counter, 0);
    Run(200);
    EXPECT_EQ(enemies.enemies.size(), 1u) << "a full period again before the next one";
}

TEST_F(FieldTest, CapsOfSpawnersSummonsAndShots) {
    enemies.AddSpawner(512, 30, 0);
    enemies.spawners[0]->kinds = {EnemyKind::Wanderer};
    Fill(150);
    // With a period of 0 the spawner may fire at any frame. Its counter would stand at 20 had it
    // never been reset, so a smaller value shows that it fired although the cap let nothing in.
    Run(20);
    EXPECT_EQ(enemies.enemies.size(), 150u) << "spawners stop at 150";
    EXPECT_LT(enemies.spawners[0]->counter, 20) << "but keep counting and resetting";

    enemies.enemies.resize(130);
    enemies.Summon(EnemyKind::Wanderer, 100, 100, s.Turn());
    EXPECT_EQ(enemies.enemies.size(), 130u) << "summons stop at 130";
    // At 129 there is room for exactly one more summons, which brings the list to the cap.
    enemies.enemies.resize(129);
    enemies.Summon(EnemyKind::Wanderer, 100, 100, s.Turn());
    EXPECT_EQ(enemies.enemies.size(), 130u);

    // One below the cap of 100. The cap is checked before a pattern starts and not for each shot,
    // so the burst adds all 20 and ends at 119; the next request is refused.
    for (int i = 0; i < 99; ++i) enemies.shots.push_back(std::make_unique<SlowShot>(200.0f, 200.0f, 1024.0f, 1024.0f, s.Turn().poet));
    enemies.Summon(EnemyKind::ShotBurst, 300, 300, s.Turn());
    EXPECT_EQ(enemies.shots.size(), 119u) << "a pattern may go past the cap";
    enemies.Summon(EnemyKind::SlowShot, 300, 300, s.Turn());
    EXPECT_EQ(enemies.shots.size(), 119u) << "shot patterns stop at 100";
}

TEST_F(FieldTest, SummonCodes) {
    const struct {
        int code;
        std::size_t enemies, shots;
    } cases[] = {
        {0, 1, 0}, {1, 1, 0}, {10, 0, 1}, {11, 0, 3}, {12, 0, 20}, {13, 0, 1}, {-1, 0, 0}, {15, 0, 0}, {99, 0, 0},
    };
    for (const auto& c : cases) {
        enemies.enemies.clear();
        enemies.shots.clear();
        // Codes 10 to 13 go to the shot list as one slow shot, a fan of 3, a burst of 20 and one
        // fast shot. Codes that stand for nothing add nothing.
        enemies.Summon(static_cast<EnemyKind>(c.code), 300, 300, s.Turn());
        EXPECT_EQ(enemies.enemies.size(), c.enemies) << c.code;
        EXPECT_EQ(enemies.shots.size(), c.shots) << c.code;
    }
    enemies.shots.clear();
    enemies.Summon(EnemyKind::FastShot, 300, 300, s.Turn());
    // A count of 1 would fit a slow shot as well, so the type is checked too.
    EXPECT_NE(dynamic_cast<FastShot*>(enemies.shots[0].get()), nullptr);
}

TEST_F(FieldTest, FannedShotsFromThePoetsSpotStayFinite) {
    // Summoned on the poet's own spot, where the aim has length zero. The two turned shots are
    // derived from the aimed one, so a NaN there would spread to all three.
    enemies.Summon(EnemyKind::ShotFan, 512, 512, s.Turn());
    ASSERT_EQ(enemies.shots.size(), 3u);
    Run(5);
    for (const auto& shot : enemies.shots) {
        EXPECT_TRUE(std::isfinite(shot->x) && std::isfinite(shot->y));
        EXPECT_TRUE(std::isfinite(shot->hx) && std::isfinite(shot->hy));
    }
}

// A heading's angle in degrees within 0 .. 360, y growing downward.
float HeadingDegrees(const Enemy& shot) {
    // Turns radians into degrees (180 / pi) and moves the negative half of atan2's range up by
    // 360: the heading (-0.6, -0.8) gives -126.87 and becomes 233.13.
    const float a = std::atan2(shot.hy, shot.hx) * 57.29578f;
    return a < 0 ? a + 360 : a;
}

TEST_F(FieldTest, FanAimsAtThePoetAndThirtyDegreesEitherSide) {
    // The aimed shot first, then the aim turned +30 degrees, then -30 degrees.
    const struct {
        float poetX, poetY;
        std::vector<float> degrees;
    } cases[] = {
        {800, 900, {53.13f, 83.13f, 23.13f}},    // heading (0.6, 0.8)
        {200, 100, {233.13f, 263.13f, 203.13f}},  // heading (-0.6, -0.8)
        {900, 500, {0.0f, 30.0f, 330.0f}},
    };
    for (const auto& c : cases) {
        s.PlacePoet(c.poetX, c.poetY);
        enemies.shots.clear();
        // For a poet at (800, 900) the offset from (500, 500) is (300, 400), of length 500. That
        // makes the heading (0.6, 0.8) at 53.13 degrees, and the turned shots lie at 83.13 and
        // 23.13.
        enemies.Summon(EnemyKind::ShotFan, 500, 500, s.Turn());
        ASSERT_EQ(enemies.shots.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Enemy& shot = *enemies.shots[i];
            // Within a hundredth of a degree, counting 359.99 as next to 0.
            EXPECT_NEAR(std::remainder(HeadingDegrees(shot) - c.degrees[i], 360.0f), 0, 0.01f) << c.poetX << " shot " << i;
            // Turning must not change the length, or the outer shots would fly at another speed
            // than the middle one.
            EXPECT_NEAR(std::hypot(shot.hx, shot.hy), 1, 0.0001f);
            EXPECT_FLOAT_EQ(shot.x, 500);
            EXPECT_FLOAT_EQ(shot.y, 500);
        }
    }
}

TEST_F(FieldTest, BurstUnwindsTwentyShotsAsASpiral) {
    // The recurrence of the burst turns each shot on around the circle while the heading's
    // length falls from about 1.32 to 0.52; rand() mod 30 degrees (a) only scales every
    // length by cos a.
    const struct {
        float degrees, length;
    } burst[20] = {
        {78.814f, 1.31661f}, {95.707f, 1.19963f}, {114.315f, 1.08448f}, {134.718f, 0.99319f},
        {156.066f, 0.93940f}, {176.876f, 0.92047f}, {196.039f, 0.91965f}, {213.385f, 0.91669f},
        {229.433f, 0.89708f}, {244.981f, 0.85513f}, {260.888f, 0.79357f}, {277.971f, 0.72166f},
        {296.820f, 0.65264f}, {317.411f, 0.59965f}, {338.776f, 0.56989f}, {359.420f, 0.56044f},
        {18.342f, 0.56042f}, {35.484f, 0.55772f}, {51.422f, 0.54411f}, {66.968f, 0.51685f},
    };
    const auto firstDrawMod30 = [](std::uint32_t seed) {
        GameRandom r;
        r.Seed(seed);
        return r.Next() % 30;
    };
    // One seed draws 0 degrees, where the lengths stay as in the table. The other draws at least
    // 20, where cos a is below 0.94, so a missing scale would show clearly against the tolerance
    // of 0.0001.
    std::uint32_t straight = 1, turned = 1;
    while (firstDrawMod30(straight) != 0) ++straight;
    while (firstDrawMod30(turned) < 20) ++turned;
    for (const std::uint32_t seed : {straight, turned}) {
        const float scale = std::cos(static_cast<float>(firstDrawMod30(seed)) * 0.017453292f);
        // Seeded right before the summons, so that the burst's draw is the generator's first, as
        // in the search above.
        s.App().random.Seed(seed);
        enemies.shots.clear();
        enemies.Summon(EnemyKind::ShotBurst, 500, 500, s.Turn());
        ASSERT_EQ(enemies.shots.size(), 20u);
        for (std::size_t i = 0; i < 20; ++i) {
            const Enemy& shot = *enemies.shots[i];
            EXPECT_NEAR(std::remainder(HeadingDegrees(shot) - burst[i].degrees, 360.0f), 0, 0.01f) << "seed " << seed << " shot " << i;
            EXPECT_NEAR(std::hypot(shot.hx, shot.hy), burst[i].length * scale, 0.0001f) << "seed " << seed << " shot " << i;
        }
    }
}

TEST_F(FieldTest, ReinforcementsIgnoreTheCapAndTheFlags) {
    enemies.AddSpawner(512, 30, 200);
    enemies.AddSpawner(30, 512, 200);
    for (auto& spawner : enemies.spawners) spawner->kinds = {EnemyKind::Wanderer};
    Fill(150);
    enemies.spawningOn = false;
    enemies.spawningAllowed = false;
    // The cast holds because Fill puts nothing but Dummy objects into the list.
    static_cast<Dummy&>(*enemies.enemies[0]).report = EnemyReport::Reinforcements;
    // One frame only: the creature gives its report at every update, and a second frame would call
    // for more. Each of the two spawners sends one enemy, 150 + 2, in spite of the cap and both
    // flags.
    Run(1);
    EXPECT_EQ(enemies.enemies.size(), 152u);
}

TEST_F(FieldTest, EveryTwentiethKillDropsAnItemAndBarrierKillsCount) {
    Fill(40);
    // The first 20 die by damage, the next 19 by a kill credited to the player and the last by one
    // that is not. That gives 39 kills, one short of a second item.
    for (int i = 0; i < 20; ++i) enemies.enemies[static_cast<std::size_t>(i)]->TakeDamage(99);
    for (int i = 20; i < 39; ++i) enemies.enemies[static_cast<std::size_t>(i)]->Kill(true);  // as the barrier does
    enemies.enemies[39]->Kill(false);
    Run(11);
    EXPECT_EQ(enemies.killCount, 39);
    EXPECT_EQ(items.items.size(), 1u);
    EXPECT_TRUE(enemies.enemies.empty());
    int dropped = 0;
    for (const auto& star : stars.stars) dropped += star->value;
    // One star for each counted kill; the enemy killed without credit leaves none.
    EXPECT_EQ(dropped, 39);
}

TEST_F(FieldTest, FallenBossTakesEveryoneWithIt) {
    Fill(3);
    enemies.shots.push_back(std::make_unique<SlowShot>(200.0f, 200.0f, 1024.0f, 1024.0f, s.Turn().poet));
    // Keeps the shot in place, so that it cannot leave at an edge and its removal must come from
    // the boss's fall.
    enemies.shots.back()->SetDirection(0, 0);
    auto boss = std::make_unique<Dummy>(300.0f, 300.0f, EnemyKind::Chaser);
    boss->MakeBoss();
    boss->Kill(false);
    enemies.enemies.push_back(std::move(boss));
    // Ten frames of dying, then the boss's report on the eleventh. Only then do the other three
    // start to die, so at this point the stars are the boss's 200 alone.
    Run(11);
    EXPECT_EQ(enemies.killCount, 0) << "the boss is not counted";
    int dropped = 0;
    for (const auto& star : stars.stars) dropped += star->value;
    EXPECT_EQ(dropped, 200);
    EXPECT_FALSE(enemies.spawningAllowed);
    for (const auto& enemy : enemies.enemies) EXPECT_TRUE(enemy->Is(EnemyState::Dying));
    // The three need their own eleven frames. They count as kills, unlike the boss.
    Run(11);
    EXPECT_EQ(enemies.killCount, 3);
    EXPECT_TRUE(enemies.enemies.empty());
    EXPECT_TRUE(enemies.shots.empty());
}

TEST_F(FieldTest, BossIsSummonedOnceAtTheFirstSpawnPoint) {
    enemies.AddSpawner(512, 30, 200);
    enemies.AddSpawner(30, 512, 200);
    enemies.bossKind = EnemyKind::AxisWalker;
    enemies.SummonBoss(s.poet->GetPosition());
    // The second call must change nothing, since a boss has already been summoned.
    enemies.SummonBoss(s.poet->GetPosition());
    ASSERT_EQ(enemies.enemies.size(), 1u);
    EXPECT_TRUE(enemies.enemies[0]->bossMark);
    EXPECT_FLOAT_EQ(enemies.enemies[0]->x, 512);
    EXPECT_FLOAT_EQ(enemies.enemies[0]->y, 30);
    EXPECT_FALSE(enemies.spawningOn);
}

TEST_F(FieldTest, VanishAllRemovesWithoutReward) {
    Fill(5);
    enemies.shots.push_back(std::make_unique<SlowShot>(200.0f, 200.0f, 1024.0f, 1024.0f, s.Turn().poet));
    enemies.VanishAll();
    // Eleven frames let the vanishing enemies finish dying. They end without credit, so there are
    // no kills and no stars.
    Run(11, true);
    EXPECT_TRUE(enemies.enemies.empty());
    EXPECT_TRUE(enemies.shots.empty());
    EXPECT_EQ(enemies.killCount, 0);
    EXPECT_TRUE(stars.stars.empty());
}

}  // namespace
