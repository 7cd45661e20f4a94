/*
 * Moves shots in a straight line along a heading fixed at creation or by SetDirection. Both Update
 * methods bypass CommonEnd: the counter only drives the picture and the fast shot's grace at the
 * edge, the duration is not consulted, and a shot ends by reporting Vanished.
 */
#include "stage/enemies/shots.h"

#include <algorithm>
#include <cmath>

SlowShot::SlowShot(float px, float py, float width, float height, platform::PointF poet)
    : SlowShot(px, py, width, height, poet, EnemyKind::SlowShot) {}

SlowShot::SlowShot(float px, float py, float width, float height, platform::PointF poet, EnemyKind kind)
    : Enemy(px, py, width, height, kind) {
    // A shot made exactly on the poet has no direction to aim at: it falls straight down
    // rather than hang on the poet forever.
    hy = 1;
    AimAtPoet(poet);
}

void SlowShot::SetDirection(float dx, float dy) {
    hx = dx;
    hy = dy;
}

EnemyReport SlowShot::Update(const EnemyTurn& /*turn*/) {
    MoveBy(1.5f);
    if (NearEdge(2) || Is(EnemyState::Dying)) return EnemyReport::Vanished;
    ++stateCounter;
    return EnemyReport::None;
}

EnemyLook SlowShot::Look() const {
    EnemyLook look;
    look.cell = sheetRow * 4;
    // A triangle wave over 16 frames: counter 5 gives 160, counter 12 gives 384 and so 128.
    // Counter 8 gives 256, hence the clamp.
    int p = (stateCounter % 16) * 32;
    if (p >= 256) p = 512 - p;
    p = std::clamp(p, 0, 255);
    look.colour = MakeArgb(0xFF, 0xFF, p, p);
    look.scale = numbers.drawScale;
    return look;
}

FastShot::FastShot(float px, float py, float width, float height, platform::PointF poet)
    : SlowShot(px, py, width, height, poet, EnemyKind::FastShot) {
    if (std::fabs(hx) <= 0.001f && std::fabs(hy) <= 0.001f) return;
    flightAngle = std::atan2(hy, hx);
    // Brings the angle into one positive turn: heading (0, -1) gives -1.571, stored as about
    // 4.712.
    if (flightAngle < 0) flightAngle += 6.2831853f;
}

EnemyReport FastShot::Update(const EnemyTurn& /*turn*/) {
    MoveBy(5.0f);
    if (stateCounter > 10 && NearEdge(2)) return EnemyReport::Vanished;
    // Tested apart from the edge, so a killed shot also goes during its first eleven updates.
    if (Is(EnemyState::Dying)) return EnemyReport::Vanished;
    ++stateCounter;
    return EnemyReport::None;
}

EnemyLook FastShot::Look() const {
    EnemyLook look = SlowShot::Look();
    look.rotation = flightAngle;
    return look;
}
