/*
 * Alternates straight runs with random shaking, drawing the next state and its length whenever one
 * ends.
 */
#include "stage/enemies/wanderer.h"

#include "app/game_random.h"

Wanderer::Wanderer(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::Wanderer) {}

EnemyReport Wanderer::Update(const EnemyTurn& turn) {
    if (Is(WandererState::Running)) {
        if (stateCounter == 0) AimAtPoet(turn.poet);
        MoveBy(1.5f);
    } else if (Is(WandererState::Jittering)) {
        // A remainder of 0 to 4 becomes a shift of -2 to 2 pixels.
        x += static_cast<float>(turn.random.Next() % 5 - 2);
        y += static_cast<float>(turn.random.Next() % 5 - 2);
    }
    return CommonEnd(turn, EnemyReport::None);
}

void Wanderer::OnExpiry(const EnemyTurn& turn) {
    // Lasts 15 to 24. Hurt also ends here, so the interrupted state is not resumed.
    const int duration = 15 + turn.random.Next() % 10;
    SetState(turn.random.Next() % 2 != 0 ? WandererState::Running : WandererState::Jittering, duration);
}
