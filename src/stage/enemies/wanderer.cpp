#include "stage/enemies/wanderer.h"

#include "app/game_app.h"

Wanderer::Wanderer(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::Wanderer) {}

EnemyReport Wanderer::Update() {
    if (Is(WandererState::Running)) {
        if (stateCounter == 0) AimAtPoet();
        MoveBy(1.5f);
    } else if (Is(WandererState::Jittering)) {
        x += static_cast<float>(Instance->Rand() % 5 - 2);
        y += static_cast<float>(Instance->Rand() % 5 - 2);
    }
    return CommonEnd(EnemyReport::None);
}

void Wanderer::OnExpiry() {
    const int duration = 15 + Instance->Rand() % 10;
    SetState(Instance->Rand() % 2 != 0 ? WandererState::Running : WandererState::Jittering, duration);
}
