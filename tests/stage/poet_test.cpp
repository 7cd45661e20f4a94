/*
 * Checks what the poet does frame by frame: steering, the camera clamp, contacts with enemies and
 * shots, the barrier, pick-ups, cell choice and controller rumble. The tests set keys on the
 * headless keyboard and run one Update per frame, while contacts come from CheckContacts on a list
 * the test fills itself. A contact changes state, speed and vitality at once, and later updates
 * let that state run out, so the contact comes first and the stepping after it. The contact tables
 * build a fresh fixture for each row, because vitality, barrier and state would otherwise carry
 * over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/settings.h"
#include "input/controller_rumble.h"
#include "platform/input_sources.h"
#include "stage/enemies/shots.h"
#include "stage/enemies/wanderer.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

class PoetTest : public ::testing::Test {
protected:
    // One poet update with exactly these keys held.
    PoetState Step(std::initializer_list<int> keys = {}) {
        // SetKey leaves other keys as they were, so without this release the keys of the previous
        // Step would still count as held.
        s.f.hp.Keyboard().ReleaseAll();
        for (int k : keys) s.f.hp.Keyboard().SetKey(k, true);
        return s.poet->Update(s.Held());
    }
    Poet& P() { return *s.poet; }
    // An enemy on the poet's own spot (offset a little so knock-back has a direction).
    std::unique_ptr<Enemy> EnemyOnPoet(int hitPoints = 3) {
        // Four pixels to the right is close enough to touch, and it makes the poet fly left,
        // towards negative x.
        auto enemy = std::make_unique<Wanderer>(P().x + 4, P().y, 1024, 1024);
        enemy->hitPoints = hitPoints;
        return enemy;
    }

    StageFixture s;
};

// Right and bottom are exclusive: a rectangle ending at 10 and one starting at 10 share no pixel,
// while one starting at 9 shares exactly one.
TEST(RectsOverlapTest, TouchingEdgesDoNotOverlap) {
    const struct {
        ScreenRect a, b;
        bool overlap;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false},   // side by side
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false},   // one above the other
        {{0, 0, 10, 10}, {9, 9, 20, 20}, true},     // one pixel shared
        {{0, 0, 10, 10}, {2, 2, 4, 4}, true},       // inside
        {{0, 0, 10, 10}, {-5, -5, 0, 0}, false},    // corner touch
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap) << c.b.left << "," << c.b.top;
        // The same pair swapped, since the answer must not depend on which rectangle is asked
        // about first.
        EXPECT_EQ(RectsOverlap(c.b, c.a), c.overlap);
    }
}

TEST_F(PoetTest, CameraStopsHalfAScreenFromEachEdge) {
    // The world is made larger than the 1024 x 768 screen in both directions, so the camera has
    // room to move. The camera centre stays between 512 and 1536 in x and between 384 and 1664 in
    // y. For the poet at (1800, 1900) the view starts at (1024, 1280), which puts her at (776,
    // 620) on screen.
    P().W = P().H = 2048;
    const struct {
        float x, y, sx, sy;
    } cases[] = {
        {0, 0, 0, 0},          {300, 200, 300, 200},   {1024, 1024, 512, 384},
        {2048, 2048, 1024, 768}, {1800, 1900, 776, 620}, {512, 384, 512, 384},
    };
    for (const auto& c : cases) {
        s.PlacePoet(c.x, c.y);
        const platform::PointF q = P().ScreenPosition();
        EXPECT_FLOAT_EQ(q.x, c.sx) << c.x;
        EXPECT_FLOAT_EQ(q.y, c.sy) << c.y;
        // Things drawn through the camera must land where the poet's own ScreenPosition says she
        // is, or she would drift against the world near the edges.
        const platform::PointF own = P().View().ToScreen(P().GetPosition());
        EXPECT_FLOAT_EQ(own.x, c.sx);
        EXPECT_FLOAT_EQ(own.y, c.sy);
    }
    s.PlacePoet(1024, 1024);
    // ToScreen only shifts and does not clamp: 1624 - 1024 + 512 = 1112, which lies beyond the
    // screen width of 1024.
    EXPECT_FLOAT_EQ(P().View().ToScreen({1624, 1024}).x, 1112) << "600 pixels right of the centred poet is off screen";
}

TEST_F(PoetTest, SteeringAcceleratesClampsPerAxisAndStopsWithinSixFrames) {
    // Twelve frames are enough to reach the top speed. The limit holds for each axis separately,
    // so a diagonal ends at 3 on both axes and is faster overall than a straight run.
    for (int i = 0; i < 12; ++i) Step({key::Up, key::Left});
    EXPECT_EQ(P().facing, 4);
    EXPECT_FLOAT_EQ(P().vx, -3);
    EXPECT_FLOAT_EQ(P().vy, -3);
    Step();  // released: friction works from this frame on
    // Starts at one because the Step above was already the first frame of friction.
    int frames = 1;
    while (P().vx != 0 || P().vy != 0) {
        Step();
        ++frames;
        // Ends the test if the speed never becomes exactly zero; the loop has no other way out.
        ASSERT_LE(frames, 10);
    }
    EXPECT_EQ(frames, 6);
}

TEST_F(PoetTest, NeverLeavesTheWorld) {
    // Two pixels from the left edge and four from the bottom of a 1024 world, so twenty frames of
    // steering run well past both. Down increases y.
    s.PlacePoet(2, 1020);
    for (int i = 0; i < 20; ++i) Step({key::Down, key::Left});
    EXPECT_FLOAT_EQ(P().x, 0);
    EXPECT_FLOAT_EQ(P().y, 1024);
}

TEST_F(PoetTest, CollectingDoublesAccelerationAndTopSpeed) {
    // X alone for one frame brings on the Collecting state with no speed yet, so the next frame
    // shows the collecting acceleration by itself: 1.0 after one frame.
    Step({key::X});
    EXPECT_EQ(P().state, PoetState::Collecting);
    Step({key::X, key::Right});
    EXPECT_FLOAT_EQ(P().vx, 1.0f);
    for (int i = 0; i < 10; ++i) Step({key::X, key::Right});
    EXPECT_FLOAT_EQ(P().vx, 6.0f);
    // The state is Normal again after this frame. The speed is looked at one frame later, with
    // Right still held, and must then be down from 6 to the normal limit of 3.
    Step({key::Right});
    EXPECT_EQ(P().state, PoetState::Normal);
    Step({key::Right});
    EXPECT_FLOAT_EQ(P().vx, 3.0f);
}

TEST_F(PoetTest, KnockbackDecaysInTwentyFramesThenInvincibleThenNormal) {
    OwnedList<Enemy> list;
    // With the same y the push has no vertical part, so all of the knock-back speed of 10 shows in
    // vx. It is positive because the enemy stands on the left.
    list.push_back(std::make_unique<Wanderer>(P().x - 5, P().y, 1024, 1024));  // straight along x
    EXPECT_EQ(P().CheckContacts(list, s.View()), PoetState::Knockback);
    EXPECT_EQ(P().vitality, 9);
    EXPECT_FLOAT_EQ(P().vx, 10);
    int frames = 0;
    while (P().state == PoetState::Knockback) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 22) << "the state counter must pass the duration of 20";
    EXPECT_FLOAT_EQ(P().vx, 0);
    EXPECT_EQ(P().state, PoetState::Invincible);
    EXPECT_EQ(P().CheckContacts(list, s.View()), PoetState::Invincible) << "no damage while invincible";
    EXPECT_EQ(P().vitality, 9);
    for (int i = 0; i < 81; ++i) Step();
    EXPECT_EQ(P().state, PoetState::Normal);
}

TEST(PoetContactTest, OnlyOneVitalityLossPerFrame) {
    // The stage asks once with its enemies and once with its shots. Each list is walked last
    // to first and stops at the first contact that costs vitality; the knock-back it starts
    // makes the poet ignore the second list.
    const struct {
        const char* what;
        // The sign decides the direction of the knock-back: something at +4 sends the poet off at
        // -10, something at -4 at +10. At 40 pixels nothing touches.
        std::vector<float> enemies, shots;  // x offsets from the poet of each, in list order
        int vitality;
        float vx;  // knocked away from the one that hit
        PoetState state;
    } cases[] = {
        {"three enemies and a shot", {4, 4, 4}, {4}, 9, -10, PoetState::Knockback},
        {"two shots: the last one in the list hits", {}, {4, -4}, 9, 10, PoetState::Knockback},
        {"the last enemy hits, the shots come too late", {-4, 4}, {-4}, 9, -10, PoetState::Knockback},
        {"nothing touching", {40}, {-40}, 10, 0, PoetState::Normal},
    };
    for (const auto& c : cases) {
        StageFixture fresh;
        Poet& poet = *fresh.poet;
        OwnedList<Enemy> enemies, shots;
        for (float dx : c.enemies) enemies.push_back(std::make_unique<Wanderer>(poet.x + dx, poet.y, 1024, 1024));
        for (float dx : c.shots) shots.push_back(std::make_unique<SlowShot>(poet.x + dx, poet.y, 1024, 1024, fresh.Turn().poet));
        // This result is left unread on purpose. The second call returns the state as it then
        // stands, so a knock-back begun by the enemies still shows there even though the shots did
        // nothing.
        poet.CheckContacts(enemies, fresh.View());
        EXPECT_EQ(poet.CheckContacts(shots, fresh.View()), c.state) << c.what;
        EXPECT_EQ(poet.vitality, c.vitality) << c.what;
        EXPECT_FLOAT_EQ(poet.vx, c.vx) << c.what;
    }
}

TEST(PoetBarrierTest, BarrierTrade) {
    const struct {
        // Barrier and hit points are traded one for one. Barrier 10 against 3 hit points leaves 7
        // and kills. Barrier 2 against 3 is used up, leaves the enemy 1 hit point, and the poet
        // still loses one vitality. A killed enemy keeps its hit points at 3, so its state, not
        // its hit points, tells that it is dying.
        int barrier, enemyHp;
        int barrierAfter, vitalityAfter, enemyHpAfter;
        EnemyState enemyState;
    } cases[] = {
        {10, 3, 7, 10, 3, EnemyState::Dying},  // the barrier kills it and costs no vitality
        {2, 3, 0, 9, 1, EnemyState::Hurt},   // the whole barrier hurts it; the poet still pays
    };
    for (const auto& c : cases) {
        StageFixture fresh;
        Poet& poet = *fresh.poet;
        poet.barrier = c.barrier;
        OwnedList<Enemy> list;
        list.push_back(std::make_unique<Wanderer>(poet.x + 4, poet.y, 1024, 1024));
        list.back()->hitPoints = c.enemyHp;
        poet.CheckContacts(list, fresh.View());
        EXPECT_EQ(poet.barrier, c.barrierAfter) << c.barrier;
        EXPECT_EQ(poet.vitality, c.vitalityAfter) << c.barrier;
        EXPECT_EQ(list.back()->hitPoints, c.enemyHpAfter) << c.barrier;
        EXPECT_TRUE(list.back()->Is(c.enemyState)) << c.barrier;
    }
}

TEST_F(PoetTest, BarrierKillsGoOnToTheNextEnemy) {
    P().barrier = 10;
    OwnedList<Enemy> list;
    list.push_back(EnemyOnPoet(3));
    list.push_back(EnemyOnPoet(3));
    P().CheckContacts(list, s.View());
    // Each kill costs the barrier the enemy's 3 hit points: 10 - 3 - 3 = 4. A kill costs no
    // vitality, so the walk through the list does not stop at the first contact.
    EXPECT_EQ(P().barrier, 4);
    EXPECT_TRUE(list[0]->Is(EnemyState::Dying));
    EXPECT_TRUE(list[1]->Is(EnemyState::Dying));
    EXPECT_EQ(P().vitality, 10);
}

TEST_F(PoetTest, FallsAtZeroVitalityAndLiesDownAfterFiftyFrames) {
    // With one vitality left, the contact takes it to zero and the poet goes to Falling instead of
    // Knockback.
    P().vitality = 1;
    OwnedList<Enemy> list;
    list.push_back(EnemyOnPoet());
    EXPECT_EQ(P().CheckContacts(list, s.View()), PoetState::Falling);
    EXPECT_EQ(P().vitality, 0);
    // Counts only the updates that return Falling; the one that ends the loop is left out. So 51
    // updates still fall and the 52nd returns Down. Right is held all the time to show that keys
    // move nothing.
    int frames = 0;
    while (Step({key::Right}) == PoetState::Falling) ++frames;
    EXPECT_EQ(frames, 51) << "the counter must pass the duration of 50";
    EXPECT_EQ(P().state, PoetState::Down);
    EXPECT_FLOAT_EQ(P().vx, 0) << "no steering while falling";
}

TEST_F(PoetTest, PickUps) {
    P().barrier = 4;
    P().PickUp(ItemKind::Barrier);
    EXPECT_EQ(P().barrier, 10);
    P().PickUp(ItemKind::Barrier);
    EXPECT_EQ(P().barrier, 10) << "a barrier resets, it does not add";
    P().PickUp(ItemKind::Vitality);
    EXPECT_EQ(P().vitality, 10) << "not above the maximum";
    // Below the maximum of 10 a vitality item adds exactly one, unlike the barrier item, which
    // sets a fixed value.
    P().vitality = 6;
    P().PickUp(ItemKind::Vitality);
    EXPECT_EQ(P().vitality, 7);
}

TEST_F(PoetTest, CellsByFacingWalkingAndBlink) {
    // The expected cells fit a first cell for each facing, plus 1 for the alternate step and plus
    // 2 for the blink. The first cell is 0 for facing 2, 8 for 3, 16 for 0, 4 and 5, and 24 for 1,
    // 6 and 7. Facing 6 with a blink is therefore 24 + 2 = 26.
    const struct {
        int facing;
        bool alternate, blink;
        int cell;
    } cases[] = {
        {2, false, false, 0}, {3, true, false, 9}, {0, false, true, 18}, {4, false, false, 16},
        {5, true, false, 17}, {1, false, false, 24}, {6, false, true, 26}, {7, true, false, 25},
    };
    for (const auto& c : cases) {
        P().facing = c.facing;
        EXPECT_EQ(P().ChooseCell(c.alternate, c.blink), c.cell) << c.facing;
    }
}

}  // namespace

// The controller shakes when the poet loses vitality: a short pulse for a hurt, a long one for
// the fall; nothing when a barrier takes the whole blow, nothing with rumble turned off.
TEST(PoetRumbleTest, HurtAndFallShakeTheControllerUnlessRumbleIsOff) {
    const struct {
        const char* what;
        int vitality, barrier;
        bool rumble;
        PoetState state;
        std::vector<std::uint32_t> shakes;  // their lengths in milliseconds
    } cases[] = {
        {"hurt", 10, 0, true, PoetState::Knockback, {120}},
        {"falls", 1, 0, true, PoetState::Falling, {400}},
        {"a barrier that breaks still lets her be hurt", 10, 2, true, PoetState::Knockback, {120}},
        {"a barrier takes the whole blow", 10, 10, true, PoetState::Normal, {}},
        {"hurt, rumble off", 10, 0, false, PoetState::Knockback, {}},
        {"falls, rumble off", 1, 0, false, PoetState::Falling, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StageFixture fresh;
        // Attached before the blow, so that an empty list of shakes is owed to the barrier or the
        // setting and not to an absent controller.
        fresh.f.hp.Joystick().SetAttached(true);
        Settings settings;
        settings.rumble = c.rumble;
        fresh.App().ApplySettings(settings);
        Poet& poet = *fresh.poet;
        poet.vitality = c.vitality;
        poet.barrier = c.barrier;
        OwnedList<Enemy> list;
        list.push_back(std::make_unique<Wanderer>(poet.x + 4, poet.y, 1024, 1024));
        // Three hit points decide the barrier rows: a barrier of 2 breaks and lets the blow
        // through, a barrier of 10 kills the enemy and the poet stays Normal.
        list.back()->hitPoints = 3;
        EXPECT_EQ(poet.CheckContacts(list, fresh.View()), c.state);
        // Thirty frames outlast the knock-back and reach well into a fall, so a shake repeated by
        // Update would show up in the count.
        for (int frame = 0; frame < 30; ++frame) poet.Update(fresh.Held());
        const auto& shakes = fresh.f.hp.Joystick().Rumbles();
        EXPECT_EQ(shakes.size(), c.shakes.size()) << "one shake per blow, none while she is knocked back or falls";
        // A wrong count above does not stop the test, so the shorter of the two lists sets the
        // bound and neither is read past its end.
        for (std::size_t i = 0; i < std::min(shakes.size(), c.shakes.size()); ++i) {
            EXPECT_EQ(shakes[i].milliseconds, c.shakes[i]);
            EXPECT_GT(shakes[i].lowMotor + shakes[i].highMotor, 0);
        }
    }
    const platform::Rumble hurt = RumbleOf(RumbleCue::Hurt), fall = RumbleOf(RumbleCue::Fall);
    EXPECT_GT(fall.lowMotor, hurt.lowMotor) << "the fall is the heavier shake";
}
