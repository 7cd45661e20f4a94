/*
 * Walking and Pausing alternate through OnExpiry, while Update picks the heading at the start of a
 * walk and may ask for a shot at the start of a pause.
 */
#include "stage/enemies/axis_walker.h"

#include "app/game_random.h"

AxisWalker::AxisWalker(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::AxisWalker) {}

EnemyReport AxisWalker::Update(const EnemyTurn& turn) {
    EnemyReport report = EnemyReport::None;
    if (Is(AxisWalkerState::Walking)) {
        if (stateCounter == 0) AxisTowardPoet(turn.poet, 1.5f);
        // In a walk of 50, counts 0 to 4 and those from 46 on are slow.
        const bool easing = stateCounter < 5 || stateDuration - stateCounter < 5;
        MoveBy(easing ? 0.5f : 1.5f);
    } else if (Is(AxisWalkerState::Pausing) && stateCounter == 0) {
        childKind = EnemyKind::SlowShot;
        // childKind only matters with a Summon report, which follows one remainder in three.
        if (turn.random.Next() % 3 == 0) report = EnemyReport::Summon;
    }
    return CommonEnd(turn, report);
}

void AxisWalker::OnExpiry(const EnemyTurn& /*turn*/) {
    if (Is(AxisWalkerState::Walking))
        SetState(AxisWalkerState::Pausing, 10);
    else
        SetState(AxisWalkerState::Walking, 50);
}
