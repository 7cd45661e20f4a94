/*
 * Alternates a slowing straight approach with a halt in which one shot fan is requested through
 * the Summon report.
 */
#include "stage/enemies/fan_shooter.h"

FanShooter::FanShooter(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::FanShooter) {}

EnemyReport FanShooter::Update(const EnemyTurn& turn) {
    EnemyReport report = EnemyReport::None;
    if (Is(FanShooterState::Approaching)) {
        if (stateCounter == 0) AimAtPoet(turn.poet);
        // The heading is fixed on frame 0. A full approach, counters 0 to 200, covers 100 + 45 +
        // 15 + 53 = 213 pixels.
        const float speed = stateCounter < 50 ? 2.0f : stateCounter < 80 ? 1.5f : stateCounter < 95 ? 1.0f : 0.5f;
        MoveBy(speed);
    } else if (Is(FanShooterState::Firing) && stateCounter == 0) {
        childKind = EnemyKind::ShotFan;
        report = EnemyReport::Summon;
    }
    return CommonEnd(turn, report);
}

void FanShooter::OnExpiry(const EnemyTurn& /*turn*/) {
    // The end of Hurt takes the else branch, so a hit starts a fresh, newly aimed approach.
    if (Is(FanShooterState::Approaching))
        SetState(FanShooterState::Firing, 100);
    else
        SetState(FanShooterState::Approaching, 200);
}
