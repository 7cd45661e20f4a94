#pragma once
#include "stage/enemies/enemy.h"

enum class DasherState : int { Dashing = 1, Spinning = 2, Aiming = 3 };

// Kind 2: dashes at the poet, easing in and out; a wall stops the dash with a spin on the spot,
// after which it aims again and dashes on.
class Dasher : public Enemy {
public:
    // Aims at the poet standing at poet.
    Dasher(float px, float py, float width, float height, platform::PointF poet);
    EnemyReport Update(const EnemyTurn& turn) override;

protected:
    void OnExpiry(const EnemyTurn& turn) override;
    EnemyLook Look() const override;
    platform::Argb NormalColour() const override { return MakeArgb(0xFF, 0xFF, 0xC8, 0xC8); }
};
