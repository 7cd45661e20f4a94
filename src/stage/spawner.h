#pragma once
#include <vector>

#include "stage/enemies/enemy_kinds.h"
#include "stage/game_object.h"

class Sprite;
class Texture;

// A spawn point: after its period, each frame has an even chance to spawn one enemy of a kind
// drawn from its list.
class Spawner : public GameObject {
public:
    Spawner(float px, float py, int spawnPeriod);

    // 1 when it spawns now.
    int Update();
    // Advances the pulsing look by one frame.
    void Animate();
    void Draw(Texture& texture, Sprite& sprite, FadeLevel fade) const;
    ScreenRect HitRect() const override { return {}; }

    int counter = 0;
    int period;
    int pulse = 0;
    int colourType;
    std::vector<EnemyKind> kinds;
};
