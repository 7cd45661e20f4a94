/*
 * A dash runs until its time is up or a wall is near, then come a spin of 20 and one count of
 * aiming before the next dash. The heading is set only while aiming, so a dash is a straight line.
 */
#include "stage/enemies/dasher.h"

#include <cmath>

namespace {
constexpr float kDegree = 0.017453292519943295f;
}  // namespace

Dasher::Dasher(float px, float py, float width, float height, platform::PointF poet)
    : Enemy(px, py, width, height, EnemyKind::Dasher) {
    // Gives it a heading from the start, before any Aiming state has run.
    AimAtPoet(poet);
}

EnemyReport Dasher::Update(const EnemyTurn& turn) {
    switch (StateAs<DasherState>()) {
        case DasherState::Dashing: {
            // In a dash of 200, counts 0 to 4 and those from 196 on are slow.
            const bool easing = stateCounter < 5 || stateDuration - stateCounter < 5;
            MoveBy(easing ? 1.5f : 3.5f);
            const int xi = static_cast<int>(std::trunc(x)), yi = static_cast<int>(std::trunc(y));
            // Positions are cut to whole pixels first: x at 9.9 counts as 9 and meets the wall,
            // while 10.5 does not.
            const bool wall = xi - 10 < 0 || yi - 10 < 0 || static_cast<float>(xi + 10) > areaWidth ||
                              static_cast<float>(yi + 10) > areaHeight;
            if (wall) SetState(DasherState::Spinning, 20);
            break;
        }
        case DasherState::Aiming:
            AimAtPoet(turn.poet);
            break;
        default:  // Spinning turns on the spot (in the picture only); Hurt and Dying stand
            break;
    }
    return CommonEnd(turn, EnemyReport::None);
}

void Dasher::OnExpiry(const EnemyTurn& /*turn*/) {
    switch (StateAs<DasherState>()) {
        case DasherState::Dashing: SetState(DasherState::Spinning, 20); break;
        case DasherState::Spinning: SetState(DasherState::Aiming, 1); break;
        default: SetState(DasherState::Dashing, 200); break;  // after re-aiming, and after Hurt
    }
}

EnemyLook Dasher::Look() const {
    EnemyLook look = Enemy::Look();
    // 30 degrees a count, a full turn every 12.
    if (Is(DasherState::Spinning)) look.rotation = static_cast<float>(stateCounter) * 30.0f * kDegree;
    return look;
}
