#pragma once
#include "stage/enemies/enemy.h"

enum class FanShooterState : int { Approaching = 1, Firing = 2 };

// Kind 3: approaches the poet ever more slowly, then stops and fires a fan of three slow shots.
class FanShooter : public Enemy {
public:
    FanShooter(float px, float py, float width, float height);
    EnemyReport Update(const EnemyTurn& turn) override;

protected:
    void OnExpiry(const EnemyTurn& turn) override;
    platform::Argb NormalColour() const override { return 0xFFFFFFFFu; }
};
