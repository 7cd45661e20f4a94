#pragma once
#include "stage/enemies/enemy.h"

// Walking, then a pause that may fire a shot.
enum class AxisWalkerState : int { Walking = 1, Pausing = 2 };

// Kind 1: walks along one axis toward the poet, easing in and out, and sometimes fires one
// slow shot between walks.
class AxisWalker : public Enemy {
public:
    AxisWalker(float px, float py, float width, float height);
    EnemyReport Update(const EnemyTurn& turn) override;

protected:
    void OnExpiry(const EnemyTurn& turn) override;
    platform::Argb NormalColour() const override { return 0xFFFFFFFFu; }
};
