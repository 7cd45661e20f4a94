/*
 * Keeps a motionless target pulsing in mid-stage and turns its counters into colour, alpha and
 * size. It replaces the shared end of Update with its own, so the recovery timer is left alone and
 * a finished Hurt resumes the pulse where it stopped. The green flash has a separate counter that
 * outlasts Hurt.
 */
#include "stage/enemies/final_creature.h"

#include <algorithm>
#include <cmath>

#include "gfx/sprite.h"
#include "gfx/texture.h"

namespace {
constexpr int kCycle = 3200;
constexpr int kDyingFrames = 100;
}  // namespace

FinalCreature::FinalCreature(float /*px*/, float /*py*/, float width, float height)
    : Enemy(width * 0.5f, height * 0.5f, width, height, EnemyKind::FinalCreature) {}

EnemyReport FinalCreature::Update(const EnemyTurn& /*turn*/) {
    if (hurtFlash > 0) --hurtFlash;
    ++stateCounter;
    if (stateCounter <= stateDuration) return EnemyReport::None;
    if (Is(EnemyState::Dying)) return DeathReport();
    if (Is(EnemyState::Hurt))
        EndHurt();
    else
        SetState(FinalCreatureState::Pulsing, kCycle);
    return EnemyReport::None;
}

void FinalCreature::Kill(bool killedByPlayer) {
    byPlayer = killedByPlayer;
    // Set here and not cleared by a later Kill(false), so the poet's victory survives being made
    // to vanish while dying.
    if (killedByPlayer) defeatedByPoet = true;
    SetState(EnemyState::Dying, kDyingFrames);
}

void FinalCreature::OnHurt() {
    Enemy::OnHurt();
    // The base call has to come first because it saves the interrupted pulse; this then replaces
    // its duration. Hurt ends on the second update.
    SetState(EnemyState::Hurt, 1);
    hurtFlash = kFlashFrames;
}

EnemyLook FinalCreature::Look() const {
    EnemyLook look;
    look.cell = sheetRow * 4;
    // Blue rises and falls over 128 frames.
    const int g = (stateCounter / 4) % 32;
    // Counter 40 gives g = 10 and blue 159. Counter 80 gives g = 20, rise 318 and blue 512 - 318 =
    // 194. At g = 16 the result is 257, which the clamp cuts to 255.
    const int rise = static_cast<int>(std::trunc(static_cast<float>(g) * 15.9375f));
    const int blue = std::clamp(g < 16 ? rise : 512 - rise, 0, 255);
    // A hit flashes it green, fading over the next 32 frames.
    const int green = std::clamp(static_cast<int>(std::trunc(static_cast<float>(hurtFlash) * 7.96875f)), 0, 255);
    int alpha = 255;
    look.scale = numbers.drawScale;
    if (Is(EnemyState::Dying) && stateDuration > 0) {
        const float t = static_cast<float>(stateCounter);
        // A quarter of the way, at 25 of 100 frames, alpha is 191 and the scale 3; it grows from 2
        // to 6.
        alpha = std::clamp(static_cast<int>(std::trunc(255.0f - t * (255.0f / static_cast<float>(stateDuration)))), 0, 255);
        look.scale = 2.0f + t * (4.0f / static_cast<float>(stateDuration));
    }
    look.colour = MakeArgb(alpha, HealthLevel(), green, blue);
    return look;
}

void FinalCreature::Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const {
    EnemyLook look = Look();
    // Fading keeps the creature's own alpha, so it fades out the same way while dying.
    if (fade) look.colour = GreyArgb(static_cast<int>(look.colour >> 24), *fade);
    texture.cell = look.cell;
    sprite.SetPosition(camera.ToScreen({x, y}));
    sprite.scaleX = sprite.scaleY = look.scale;
    sprite.rotation = 0;
    sprite.Draw(texture, look.colour);
}
