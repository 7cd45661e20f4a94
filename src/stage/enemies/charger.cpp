#include "stage/enemies/charger.h"

#include "stage/poet.h"

namespace {

constexpr float kDegree = 0.017453292519943295f;
constexpr float kChargeSpeed = 6.0f;

enum ChargerState : int { kCharge = 1, kFastShots = 2, kBursts = 3, kReinforce = 4, kUnused = 5 };

}  // namespace

Charger::Charger(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::Charger) {}

EnemyReport Charger::Update() {
    EnemyReport report = EnemyReport::None;
    switch (state) {
        case kCharge:
            if (stateCounter == 51 && CurrentPoet) {
                // On the poet's very spot there is no direction: the old heading stays.
                platform::PointF d;
                if (UnitToward({x, y}, CurrentPoet->GetPosition(), d)) {
                    hx = d.x * kChargeSpeed;
                    hy = d.y * kChargeSpeed;
                }
            }
            if (stateCounter >= 51) {
                MoveBy(1.0f);
                bool wall = false;
                if (x <= -0.001f) { x = 0; wall = true; }
                if (y <= -0.001f) { y = 0; wall = true; }
                if (x >= areaWidth + 0.001f) { x = areaWidth; wall = true; }
                if (y >= areaHeight + 0.001f) { y = areaHeight; wall = true; }
                if (wall) SetState(kFastShots, 220);
            }
            break;
        case kFastShots:
            if (stateCounter % 40 == 0) {
                childKind = EnemyKind::FastShot;
                report = EnemyReport::Summon;
            }
            break;
        case kBursts:
            if (stateCounter % 30 == 0) {
                childKind = EnemyKind::ShotBurst;
                report = EnemyReport::Summon;
            }
            break;
        case kReinforce:
            if (stateCounter % 225 == 0) report = EnemyReport::Reinforcements;
            break;
        default:
            break;
    }
    return CommonEnd(report);
}

void Charger::OnExpiry() {
    switch (state) {
        case kCharge: SetState(kFastShots, 220); break;
        case kFastShots: SetState(kBursts, 100); break;
        case kBursts: SetState(kReinforce, 300); break;
        case kEnemyHurt: EndHurt(); break;
        default: SetState(kCharge, 200); break;
    }
}

int Charger::GetState() const {
    if (state == kBursts || state == kUnused || recoveryTimer > 0) return kEnemyRecovering;
    return state;
}

platform::Argb Charger::NormalColour() const {
    const int h = HealthLevel();
    return MakeArgb(0xB4, 0xFF, h, h);
}

EnemyLook Charger::Look() const {
    EnemyLook look = Enemy::Look();
    if (state == kReinforce) look.cell = sheetRow * 4 + (stateCounter / 3) % 3;
    if (state == kCharge)
        look.colour = (stateCounter / 5) % 2 != 0 ? MakeArgb(0xFF, 0xFF, 0xFF, 0) : MakeArgb(0xFF, 0, 0xFF, 0xFF);
    if (state == kFastShots) look.rotation = static_cast<float>(stateCounter) * 30.0f * kDegree;
    return look;
}
