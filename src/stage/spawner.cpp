/*
 * Times a spawn point and draws its pulsing, turning mark. Update only reports that a spawn is due
 * and creates nothing. Animate advances the pulse from which Draw takes brightness, size and
 * angle. Update and Animate both take numbers from the shared generator, so their order of calls
 * affects later draws.
 */
#include "stage/spawner.h"

#include "app/game_random.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"

namespace {
constexpr float kDegree = 0.017453292519943295f;
}  // namespace

Spawner::Spawner(float px, float py, int spawnPeriod, GameRandom& random)
    : GameObject(px, py), period(spawnPeriod), colourType(random.Next() % 7) {}

SpawnerReport Spawner::Update(GameRandom& random) {
    ++counter;
    if (counter <= period) return SpawnerReport::Waiting;
    // A failed draw leaves the counter alone, so the chance repeats each frame; with period 60 the
    // first try comes on the 61st call.
    if (random.Next() % 2 == 0) return SpawnerReport::Waiting;
    counter = 0;
    return SpawnerReport::Spawns;
}

void Spawner::Animate(GameRandom& random) {
    ++pulse;
    if (pulse > 256) {
        pulse = 0;
        colourType = random.Next() % 7;
    }
}

void Spawner::Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const {
    const int v = (pulse < 128 ? pulse : 255 - pulse) + 128;
    static constexpr bool kLit[7][3] = {{true, false, false}, {false, true, false}, {false, false, true},
                                        {true, true, false},  {true, false, true},  {false, true, true},
                                        {true, true, true}};
    const bool* lit = kLit[colourType >= 0 && colourType < 7 ? colourType : 6];
    const platform::Argb colour =
        fade ? GreyArgb(230, *fade) : MakeArgb(230, lit[0] ? v : 128, lit[1] ? v : 128, lit[2] ? v : 128);
    texture.cell = 60;
    const float p = static_cast<float>(pulse);
    // Shrinks from 2.0 to 1.8 by pulse 128 (128 * 0.0015625 = 0.2) and is back at 2.0 by 256, so
    // the wrap to 0 shows no jump.
    sprite.scaleX = sprite.scaleY = pulse < 128 ? 2.0f - 0.0015625f * p : 1.8f + 0.0015625f * (p - 128.0f);
    sprite.rotation = p * 2.8125f * kDegree;
    sprite.SetPosition(camera.ToScreen({x, y}));
    sprite.Draw(texture, colour);
    sprite.rotation = 0;
}
