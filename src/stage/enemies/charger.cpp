/*
 * Update acts out the current state and OnExpiry moves on to the next, in a cycle of charge, fast
 * shots, bursts and reinforcements. A charge can also end early, when Update meets a wall and
 * starts the fast shots itself. Look reads the same state and counter to animate the creature.
 */
#include "stage/enemies/charger.h"

namespace {

// One degree in radians.
constexpr float kDegree = 0.017453292519943295f;
constexpr float kChargeSpeed = 6.0f;

}  // namespace

Charger::Charger(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::Charger) {}

EnemyReport Charger::Update(const EnemyTurn& turn) {
    EnemyReport report = EnemyReport::None;
    switch (StateAs<ChargerState>()) {
        case ChargerState::Charging:
            // The aim is taken once, as the charge begins, so the poet can step out of its line.
            // The speed goes into the heading, which is why MoveBy gets 1 below.
            if (stateCounter == 51) {
                // On the poet's very spot there is no direction: the old heading stays.
                platform::PointF d;
                if (UnitToward({x, y}, turn.poet, d)) {
                    hx = d.x * kChargeSpeed;
                    hy = d.y * kChargeSpeed;
                }
            }
            if (stateCounter >= 51) {
                MoveBy(1.0f);
                bool wall = false;
                // Each axis is tested on its own, so running into a corner corrects both. Without
                // the clamp the creature would start firing from outside the world.
                if (x <= -0.001f) { x = 0; wall = true; }
                if (y <= -0.001f) { y = 0; wall = true; }
                if (x >= areaWidth + 0.001f) { x = areaWidth; wall = true; }
                if (y >= areaHeight + 0.001f) { y = areaHeight; wall = true; }
                if (wall) SetState(ChargerState::FastShots, 220);
            }
            break;
        case ChargerState::FastShots:
            // Within 220 counts the multiples of 40 are 0, 40, 80, 120, 160 and 200.
            if (stateCounter % 40 == 0) {
                childKind = EnemyKind::FastShot;
                report = EnemyReport::Summon;
            }
            break;
        case ChargerState::Bursts:
            if (stateCounter % 30 == 0) {
                childKind = EnemyKind::ShotBurst;
                report = EnemyReport::Summon;
            }
            break;
        case ChargerState::Reinforcing:
            if (stateCounter % 225 == 0) report = EnemyReport::Reinforcements;
            break;
        default:
            break;
    }
    return CommonEnd(turn, report);
}

void Charger::OnExpiry(const EnemyTurn& /*turn*/) {
    switch (StateAs<ChargerState>()) {
        case ChargerState::Charging: SetState(ChargerState::FastShots, 220); break;
        case ChargerState::FastShots: SetState(ChargerState::Bursts, 100); break;
        case ChargerState::Bursts: SetState(ChargerState::Reinforcing, 300); break;
        default:
            // Hurt has its own way out; Reinforcing, like any other state left, starts the cycle
            // again.
            if (Is(EnemyState::Hurt))
                EndHurt();
            else
                SetState(ChargerState::Charging, 200);
            break;
    }
}

platform::Argb Charger::NormalColour() const {
    const int h = HealthLevel();
    return MakeArgb(0xB4, 0xFF, h, h);
}

EnemyLook Charger::Look() const {
    EnemyLook look = Enemy::Look();
    // Three cells of the row take turns, three counts each: count 7 shows the third.
    if (Is(ChargerState::Reinforcing)) look.cell = sheetRow * 4 + (stateCounter / 3) % 3;
    // Cyan for counts 0 to 4, yellow for 5 to 9, and so on.
    if (Is(ChargerState::Charging))
        look.colour = (stateCounter / 5) % 2 != 0 ? MakeArgb(0xFF, 0xFF, 0xFF, 0) : MakeArgb(0xFF, 0, 0xFF, 0xFF);
    // 30 degrees a count, a full turn every 12.
    if (Is(ChargerState::FastShots)) look.rotation = static_cast<float>(stateCounter) * 30.0f * kDegree;
    return look;
}
