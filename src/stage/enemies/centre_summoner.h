#pragma once
#include "stage/enemies/enemy.h"

enum class CentreSummonerState : int { Summoning = 1 };

// Kind 9 (the fifth area's boss): settles at the middle of the stage and summons creatures and
// shots picked at random, on an uneven beat.
class CentreSummoner : public Enemy {
public:
    CentreSummoner(float px, float py, float width, float height);
    EnemyReport Update(const EnemyTurn& turn) override;

    float homeX;
    float homeY;

protected:
    void OnExpiry(const EnemyTurn& turn) override;
    platform::Argb NormalColour() const override {
        const int h = HealthLevel();
        return MakeArgb(0xB4, h, h, 0xFF);
    }
};
