#pragma once
#include <vector>

#include "stage/enemies/enemy_kinds.h"
#include "stage/game_object.h"

class GameRandom;
class Sprite;
class Texture;

// What a spawn point's update tells its field.
enum class SpawnerReport : int { Waiting = 0, Spawns = 1 };

// A spawn point: after its period, each frame has an even chance to spawn one enemy of a kind
// drawn from its list.
class Spawner : public GameObject {
public:
    // Draws its first colour.
    Spawner(float px, float py, int spawnPeriod, GameRandom& random);

    // Spawns when it spawns now.
    SpawnerReport Update(GameRandom& random);
    // Advances the pulsing look by one frame; a new pulse draws a new colour.
    void Animate(GameRandom& random);
    void Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const;
    ScreenRect HitRect(const Camera& /*camera*/) const override { return {}; }

    int counter = 0;
    int period;
    int pulse = 0;
    int colourType;
    std::vector<EnemyKind> kinds;
};
