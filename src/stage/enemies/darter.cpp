#include "stage/enemies/darter.h"

#include "app/game_app.h"

namespace {
constexpr float kDegree = 0.017453292519943295f;
constexpr int kMostAims = 5;
}  // namespace

Darter::Darter(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::Darter) {
    const int red = Instance->Rand() & 0xFF;
    const int green = Instance->Rand() & 0xFF;
    const int blue = Instance->Rand() & 0xFF;
    tint = MakeArgb(0xB4, red, green, blue);
    SetState(DarterState::Darting, numbers.firstDuration + Instance->Rand() % numbers.durationSpread);
}

EnemyReport Darter::Update() {
    EnemyReport report = EnemyReport::None;
    if (Is(DarterState::Darting)) {
        if (stateCounter == 0 && aimCount < kMostAims) {
            ++aimCount;
            AxisTowardPoet(6.0f);
        }
        MoveBy(1.0f);
        if (NearEdge(2)) return EnemyReport::Vanished;
    } else if (Is(DarterState::Firing) && stateCounter == 0) {
        childKind = EnemyKind::FastShot;
        report = EnemyReport::Summon;
    }
    return CommonEnd(report);
}

void Darter::OnExpiry() {
    const int duration = numbers.firstDuration + Instance->Rand() % numbers.durationSpread;
    SetState(Instance->Rand() % 3 != 0 ? DarterState::Darting : DarterState::Firing, duration);
}

EnemyLook Darter::Look() const {
    EnemyLook look = Enemy::Look();
    if (Is(DarterState::Firing)) look.rotation = static_cast<float>(stateCounter) * 15.0f * kDegree;
    return look;
}
