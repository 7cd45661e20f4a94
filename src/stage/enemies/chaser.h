#pragma once
#include "stage/enemies/enemy.h"

// Kind 5 (the first area's boss): chases the poet, then stops to summon small creatures,
// flashing red and green; notes pass through it while it summons.
class Chaser : public Enemy {
public:
    Chaser(float px, float py, float width, float height);
    EnemyReport Update() override;
    int GetState() const override;

protected:
    void OnExpiry() override;
    EnemyLook Look() const override;
    platform::Argb NormalColour() const override;
};
