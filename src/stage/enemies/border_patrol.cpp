/*
 * The heading is changed only when a step crosses one of four inset limits, which also puts the
 * creature back on that limit. It sets out leftward and joins the clockwise lap at the first limit
 * it crosses.
 */
#include "stage/enemies/border_patrol.h"

#include <cmath>

namespace {
constexpr int kInset = 50;
}  // namespace

BorderPatrol::BorderPatrol(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::BorderPatrol) {
    hx = -1;
    hy = 0;
}

EnemyReport BorderPatrol::Update(const EnemyTurn& turn) {
    if (Is(BorderPatrolState::Patrolling)) {
        MoveBy(3.0f);
        const int xi = static_cast<int>(std::trunc(x)), yi = static_cast<int>(std::trunc(y));
        // In a world 1600 wide, x at 1551 is past the right limit: it becomes 1550 and the heading
        // turns down. Being exactly on a limit does not count as crossing, so the next side's test
        // gets its turn.
        const int w = static_cast<int>(std::trunc(areaWidth)), h = static_cast<int>(std::trunc(areaHeight));
        // Along the top to the right, down the right side, back along the bottom, up the left.
        if (yi - kInset < 0) {
            y = kInset;
            hx = 1;
            hy = 0;
        } else if (xi + kInset > w) {
            x = static_cast<float>(w - kInset);
            hx = 0;
            hy = 1;
        } else if (yi + kInset > h) {
            y = static_cast<float>(h - kInset);
            hx = -1;
            hy = 0;
        } else if (xi - kInset < 0) {
            x = kInset;
            hx = 0;
            hy = -1;
        }
    }
    EnemyReport report = EnemyReport::None;
    // Tested in every state, not just on patrol; counts 0, 100, 150 and 200 all pass.
    if (stateCounter % 100 == 0 || stateCounter % 150 == 0) {
        childKind = EnemyKind::FanShooter;
        report = EnemyReport::Summon;
    }
    return CommonEnd(turn, report);
}
