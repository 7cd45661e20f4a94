#include "stage/enemies/dasher.h"

#include <cmath>

namespace {
constexpr float kDegree = 0.017453292519943295f;
}  // namespace

Dasher::Dasher(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::Dasher) { AimAtPoet(); }

EnemyReport Dasher::Update() {
    switch (state) {
        case 1: {
            const bool easing = stateCounter < 5 || stateDuration - stateCounter < 5;
            MoveBy(easing ? 1.5f : 3.5f);
            const int xi = static_cast<int>(std::trunc(x)), yi = static_cast<int>(std::trunc(y));
            const bool wall = xi - 10 < 0 || yi - 10 < 0 || static_cast<float>(xi + 10) > areaWidth ||
                              static_cast<float>(yi + 10) > areaHeight;
            if (wall) SetState(2, 20);
            break;
        }
        case 3:
            AimAtPoet();
            break;
        default:  // 2 spins on the spot (in the picture only)
            break;
    }
    return CommonEnd(EnemyReport::None);
}

void Dasher::OnExpiry() {
    switch (state) {
        case 1: SetState(2, 20); break;
        case 2: SetState(3, 1); break;
        default: SetState(1, 200); break;  // after re-aiming, and after Hurt
    }
}

EnemyLook Dasher::Look() const {
    EnemyLook look = Enemy::Look();
    if (state == 2) look.rotation = static_cast<float>(stateCounter) * 30.0f * kDegree;
    return look;
}
