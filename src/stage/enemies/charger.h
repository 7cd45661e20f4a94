#pragma once
#include "stage/enemies/enemy.h"

// Charging stands for 51 frames before it charges.
enum class ChargerState : int { Charging = 1, FastShots = 2, Bursts = 3, Reinforcing = 4 };

// Kind 7 (the third area's boss): stands, charges at the poet until it meets a wall, then fires
// fast shots, then bursts of slow shots, then calls reinforcements from every spawn point.
class Charger : public Enemy {
public:
    Charger(float px, float py, float width, float height);
    EnemyReport Update(const EnemyTurn& turn) override;

protected:
    void OnExpiry(const EnemyTurn& turn) override;
    // Notes pass through it while it fires bursts, as well as while it recovers.
    bool NotesPassThrough() const override { return Is(ChargerState::Bursts) || recoveryTimer > 0; }
    EnemyLook Look() const override;
    platform::Argb NormalColour() const override;
};
