/*
 * Feeds the stage pilot hand-made stage views and checks which buttons it holds for each. Open
 * gives a playable stage, a test adds the creatures, shots or stars it is about, and each call of
 * Next stands for one frame. The pilot remembers its last presses, so a case that needs a first
 * frame starts with a new pilot, and calling again on the same pilot tests the release between
 * presses.
 */
#include "stage_pilot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/stage_phase.h"

namespace {

StageView Open(float poetX = 500, float poetY = 500) {
    StageView v;
    v.area = 1;
    v.phase = StagePhase::Play;
    v.width = 2048;
    v.height = 1536;
    v.poetX = poetX;
    v.poetY = poetY;
    v.gateX = 1024;
    v.gateY = 1382;
    return v;
}

// Letters come in a fixed order, so a down-left diagonal reads "DL", and two opposite directions
// held at once would show up as extra letters. The other buttons are left out.
std::string Directions(const PilotButtons& b) {
    std::string s;
    if (b.up) s += "U";
    if (b.down) s += "D";
    if (b.left) s += "L";
    if (b.right) s += "R";
    return s;
}

struct AimCase {
    const char* what;
    float enemyX, enemyY;
    bool plays;
    const char* turn;  // direction buttons held while playing
};

TEST(StagePilot, PlaysOnlyAtACreatureOnAFacingWithinReach) {
    // The poet stands at (500, 500) and y grows downward. 650, 518 is an offset of (150, 18), near
    // enough to the line to the right; (150, 60) is about 22 degrees off it, and 800 is 300 away.
    const AimCase cases[] = {
        {"right, in reach", 650, 500, true, "R"},
        {"above, in reach", 500, 350, true, "U"},
        {"down-left diagonal", 394, 606, true, "DL"},
        {"up-right diagonal", 606, 394, true, "UR"},
        {"just off the line", 650, 518, true, "R"},
        {"well off every line", 650, 560, false, ""},
        {"beyond the notes' reach", 800, 500, false, ""},
    };
    for (const AimCase& c : cases) {
        StageView v = Open();
        v.enemies.push_back({c.enemyX, c.enemyY, false});
        StagePilot pilot;
        const PilotButtons b = pilot.Next(v);
        EXPECT_EQ(b.perform, c.plays) << c.what;
        // Without a target to play at, the direction buttons may still steer, so they are left
        // unchecked.
        if (c.plays) {
            EXPECT_EQ(Directions(b), c.turn) << c.what;
        }
    }
}

TEST(StagePilot, LetsGoOfPerformanceBetweenVolleys) {
    StageView v = Open();
    v.enemies.push_back({650, 500, false});
    StagePilot pilot;
    std::vector<bool> played;
    // The view never changes, so the alternation has to come from what the pilot remembers of its
    // last frame.
    for (int i = 0; i < 4; ++i) played.push_back(pilot.Next(v).perform);
    EXPECT_EQ(played, (std::vector<bool>{true, false, true, false}));
}

TEST(StagePilot, MovesAwayFromACloseShotOrCreature) {
    struct Case {
        const char* what;
        bool shot;
        float x, y;
        const char* away;
    } cases[] = {
        {"shot to the right", true, 540, 500, "L"},
        {"shot below", true, 500, 540, "U"},
        {"creature to the left", false, 440, 500, "R"},
    };
    for (const Case& c : cases) {
        StageView v = Open();
        v.width = 1000;  // the poet in the middle, where an empty stage leaves it
        v.height = 1000;
        (c.shot ? v.shots : v.enemies).push_back({c.x, c.y, false});
        StagePilot pilot;
        const PilotButtons b = pilot.Next(v);
        // Playing at a creature turns to it for that one frame; the next frame steers.
        const PilotButtons steer = b.perform ? pilot.Next(v) : b;
        EXPECT_EQ(Directions(steer), c.away) << c.what;
    }
}

TEST(StagePilot, HeadsForTheOpenGateAndIgnoresItWhenClosed) {
    StageView v = Open(1024, 1000);
    v.gateOpen = true;
    StagePilot pilot;
    EXPECT_EQ(Directions(pilot.Next(v)), "D");
    v.gateOpen = false;
    v.poetY = 768;
    v.poetX = 1024;
    EXPECT_EQ(Directions(pilot.Next(v)), "");  // no creature, no gate: it waits in the middle
}

TEST(StagePilot, GathersNearStarsOnlyWhenNothingThreatens) {
    StageView v = Open(1024, 768);
    v.stars.push_back({1100, 768, false});
    StagePilot calm;
    EXPECT_TRUE(calm.Next(v).collect);
    // Only the shot, 36 from the poet, is new here; the star is still 76 away.
    v.shots.push_back({1060, 768, false});
    StagePilot threatened;
    EXPECT_FALSE(threatened.Next(v).collect);
    v.shots.clear();
    v.stars[0].x = 1400;  // too far to draw in
    StagePilot far;
    EXPECT_FALSE(far.Next(v).collect);
}

TEST(StagePilot, ConfirmsResultsWithFreshPresses) {
    for (StagePhase phase : {StagePhase::ClearResult, StagePhase::Down}) {
        StageView v = Open();
        v.phase = phase;
        StagePilot pilot;
        EXPECT_TRUE(pilot.Next(v).ok) << static_cast<int>(phase);
        EXPECT_FALSE(pilot.Next(v).ok) << static_cast<int>(phase);
        EXPECT_TRUE(pilot.Next(v).ok) << static_cast<int>(phase);
    }
    StageView falling = Open();
    falling.poetState = PoetState::Falling;
    // The same creature that is played at in the first test, so only the poet's state can hold the
    // buttons back.
    falling.enemies.push_back({650, 500, false});
    StagePilot pilot;
    EXPECT_EQ(pilot.Next(falling), PilotButtons{});
}

TEST(StagePilot, NearestFacingCoversTheEightDirections) {
    const struct {
        // The pairs (5, 1) and (1, 5) are slightly off an axis and must still give a straight
        // facing, not a diagonal.
        float dx, dy;
        int facing;
    } cases[] = {{-5, 0, 0}, {5, 1, 1}, {0, -5, 2}, {1, 5, 3}, {-5, -5, 4}, {-5, 5, 5}, {5, -5, 6}, {5, 5, 7}};
    for (const auto& c : cases) EXPECT_EQ(NearestFacing(c.dx, c.dy), c.facing) << c.dx << "," << c.dy;
}

}  // namespace
