#pragma once
#include "stage/enemies/enemy.h"

// Kind 7 (the third area's boss): stands, charges at the poet until it meets a wall, then fires
// fast shots, then bursts of slow shots, then calls reinforcements from every spawn point.
class Charger : public Enemy {
public:
    Charger(float px, float py, float width, float height);
    EnemyReport Update() override;
    int GetState() const override;

protected:
    void OnExpiry() override;
    EnemyLook Look() const override;
    platform::Argb NormalColour() const override;
};
