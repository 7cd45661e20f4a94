#pragma once
#include "stage/game_object.h"

class GameRandom;
class Poet;
class Sprite;
class Texture;

// What a star's update tells its field.
enum class StarReport : int { Moving = 0, Counted = 1 };

// A star: scatters from a destroyed enemy and is counted 50 updates later; after a clear the
// reward stars never expire and fly to the poet.
class Star : public GameObject {
public:
    Star(float px, float py, float width, float height, int starValue, int life);

    // Counted when a dropped star has lived 50 updates. Its first update draws its direction.
    StarReport Update(GameRandom& random);
    void Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const;
    ScreenRect HitRect(const Camera& camera) const override;
    // 0: it may be picked up.
    int CanBePicked() const { return 0; }
    // Aims the velocity at the poet, faster the longer the poet's state has lasted. A star on
    // the poet's very position stays where it is.
    void HomeOnPoet(const Poet& poet);

    // Homing speed for the poet's state counter.
    static float HomingSpeed(int poetStateCounter);

    float vx = 0;
    float vy = 0;
    float angleX = 0;
    float angleY = 0;
    float W;
    float H;
    float scale;
    int age = 0;
    int lifetime;
    int value;
};
