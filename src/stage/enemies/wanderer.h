#pragma once
#include "stage/enemies/enemy.h"

enum class WandererState : int { Running = 1, Jittering = 2 };

// Kind 0: closes in on the poet in short straight runs, then jitters in place, at random.
class Wanderer : public Enemy {
public:
    Wanderer(float px, float py, float width, float height);
    EnemyReport Update(const EnemyTurn& turn) override;

protected:
    void OnExpiry(const EnemyTurn& turn) override;
};
