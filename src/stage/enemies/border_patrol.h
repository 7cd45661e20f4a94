#pragma once
#include "stage/enemies/enemy.h"

enum class BorderPatrolState : int { Patrolling = 1 };

// Kind 8 (the fourth area's boss): circles the stage 50 pixels inside its border and drops
// fan shooters on its way.
class BorderPatrol : public Enemy {
public:
    BorderPatrol(float px, float py, float width, float height);
    EnemyReport Update(const EnemyTurn& turn) override;

protected:
    void OnExpiry(const EnemyTurn& /*turn*/) override { SetState(BorderPatrolState::Patrolling, 100); }
    platform::Argb NormalColour() const override {
        const int h = HealthLevel();
        return MakeArgb(0xB4, h, 0xFF, h);
    }
};
