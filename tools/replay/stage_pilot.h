#pragma once
#include "pilot_buttons.h"
#include "stage/stage_view.h"

// Flies the poet through one frame of a stage from what is on screen: keeps its distance from
// creatures and shots, lines up with the nearest creature along one of the eight facings and
// plays notes at it, holds Star Collection when stars lie near and nothing threatens, and heads
// for the gate once it is open. Confirms the clear and down results.
class StagePilot {
public:
    PilotButtons Next(const StageView& view);

    // Creatures closer than this push the poet away; shots have their own radius.
    static constexpr float kEnemyComfort = 110.0f;
    static constexpr float kShotComfort = 90.0f;
    // Where the poet waits to play: this far from its target, on one of the eight facings.
    static constexpr float kStandOff = 150.0f;
    // Voice notes fly 5 pixels a frame for 50 frames from 40 pixels ahead of the poet.
    static constexpr float kReach = 270.0f;
    static constexpr float kAimTolerance = 20.0f;
    static constexpr float kStarReach = 200.0f;

private:
    bool performedLast_ = false;
    bool confirmedLast_ = false;
};

// The facing (0 left, 1 right, 2 up, 3 down, 4 up-left, 5 down-left, 6 up-right, 7 down-right)
// nearest to the direction (dx, dy), screen y downward.
int NearestFacing(float dx, float dy);
// The direction buttons that turn the poet to a facing.
void HoldFacing(int facing, PilotButtons& b);
