/*
 * Moves, ages and draws one star. Velocity comes from a random direction on the first update and
 * later, if the field asks, from HomeOnPoet, which must run before Update to affect that step. Age
 * drives expiry, fading, spin and flicker; a lifetime of -1 switches expiry and fading off.
 */
#include "stage/star.h"

#include <cmath>

#include "app/game_random.h"
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/poet.h"

namespace {
constexpr float kDegree = 0.017453292519943295f;

float ScaleFor(int value) {
    if (value < 10) return 1.0f;
    if (value < 50) return 1.2f;
    if (value < 100) return 1.5f;
    return 2.0f;
}
}  // namespace

Star::Star(float px, float py, float width, float height, int starValue, int life)
    : GameObject(px, py), W(width), H(height), scale(ScaleFor(starValue)), lifetime(life), value(starValue) {}

float Star::HomingSpeed(int c) {
    if (c < 10) return 1.2f;
    if (c < 20) return 1.5f;
    if (c < 40) return 1.8f;
    if (c < 60) return 2.1f;
    if (c < 80) return 2.5f;
    if (c < 100) return 3.0f;
    if (c < 120) return 3.4f;
    if (c < 140) return 3.8f;
    if (c < 160) return 4.4f;
    if (c < 180) return 4.8f;
    return 5.0f;
}

void Star::HomeOnPoet(const Poet& poet) {
    platform::PointF d;
    if (!UnitToward({x, y}, poet.GetPosition(), d)) {
        vx = vy = 0;
        return;
    }
    const float s = HomingSpeed(poet.stateCounter);
    vx = s * d.x;
    vy = s * d.y;
}

StarReport Star::Update(GameRandom& random) {
    if (age == 0) {
        const int a = random.Next() % 360;
        angleX = angleY = static_cast<float>(a);
        vx = std::cos(static_cast<float>(a) * kDegree);
        vy = std::sin(static_cast<float>(a) * kDegree);
    }
    x += vx;
    y += vy;
    // Turns back only a star still heading outwards, so one already returning is not flipped
    // again. Half a turn negates the cosine: at 60 degrees vx is 0.5, at 240 it is -0.5. The axes
    // keep separate angles so that a side wall leaves vy alone.
    if ((x <= 0.001f && vx <= 0.001f) || (x >= W + 0.001f && vx >= -0.001f)) {
        angleX += 180;
        vx = std::cos(angleX * kDegree);
    }
    if ((y <= 0.001f && vy <= 0.001f) || (y >= H + 0.001f && vy >= -0.001f)) {
        angleY += 180;
        vy = std::sin(angleY * kDegree);
    }
    ++age;
    return lifetime != -1 && age >= 50 ? StarReport::Counted : StarReport::Moving;
}

ScreenRect Star::HitRect(const Camera& camera) const { return SquareAround(camera.ToScreen({x, y}), 7); }

void Star::Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const {
    // A dropped star loses about 5.1 of alpha per update: at age 25 it stands at 255 - 127 = 128.
    const int alpha = lifetime == -1 ? 255 : 255 - static_cast<int>(std::trunc(255.0f / 50.0f * static_cast<float>(age)));
    const int b = static_cast<int>(std::trunc(16.0f * static_cast<float>(age % 8) + 128.0f));
    texture.cell = 0;
    sprite.scaleX = sprite.scaleY = scale;
    sprite.rotation = static_cast<float>((age % 10) * 36) * kDegree;
    sprite.SetPosition(camera.ToScreen({x, y}));
    sprite.Draw(texture, fade ? GreyArgb(alpha, *fade) : MakeArgb(alpha, b, b, 0));
    sprite.rotation = 0;
}
