#pragma once
#include "stage/enemies/enemy.h"

enum class DarterState : int { Darting = 1, Firing = 2 };

// Kind 4: darts fast along an axis toward the poet, sometimes stops to fire one fast shot, and
// leaves the stage when it reaches an edge. It re-aims five times at most, then flies straight.
class Darter : public Enemy {
public:
    // Draws its tint and its first duration.
    Darter(float px, float py, float width, float height, GameRandom& random);
    EnemyReport Update(const EnemyTurn& turn) override;

    platform::Argb tint;
    int aimCount = 0;

protected:
    void OnExpiry(const EnemyTurn& turn) override;
    EnemyLook Look() const override;
    platform::Argb NormalColour() const override { return tint; }
};
