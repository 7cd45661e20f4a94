#pragma once
#include "stage/enemies/enemy.h"

enum class SidestepperState : int { Stepping = 1 };

// Kind 6 (the second area's boss): closes in to 200 pixels of the poet, then side-steps along
// an axis; every 50 frames of any state, hurt and dying included, it summons an axis walker.
class Sidestepper : public Enemy {
public:
    Sidestepper(float px, float py, float width, float height);
    EnemyReport Update(const EnemyTurn& turn) override;

protected:
    void OnExpiry(const EnemyTurn& turn) override;
    platform::Argb NormalColour() const override { return MakeArgb(0xB4, 0xFF, 0xFF, HealthLevel()); }
};
