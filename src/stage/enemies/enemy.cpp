/*
 * Runs the state machine that creatures share: a state number, a counter of frames spent in it and
 * a duration. A kind that uses CommonEnd makes its own moves first; CommonEnd then advances the
 * counter and either calls OnExpiry or, at the end of Dying, returns the death report. A hit puts
 * the running state aside while Hurt runs. Kill only enters Dying, so the creature stays with its
 * owner until a report says it is gone.
 */
#include "stage/enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "gfx/sprite.h"
#include "gfx/texture.h"

namespace {
constexpr float kDegree = 0.017453292519943295f;
}  // namespace

Enemy::Enemy(float px, float py, float width, float height, EnemyKind kind)
    : GameObject(px, py),
      numbers(KindNumbers(kind)),
      kind_(kind) {
    areaWidth = width;
    areaHeight = height;
    sheetRow = numbers.sheetRow;
    state_ = numbers.firstState;
    stateDuration = numbers.firstDuration;
    hitPoints = maxHitPoints = numbers.hitPoints;
    starValue = numbers.starValue;
}

void Enemy::EnterState(int number, int duration) {
    state_ = number;
    stateDuration = duration;
    stateCounter = 0;
}

int Enemy::TakeDamage(int amount) {
    hitPoints -= amount;
    if (hitPoints >= 1)
        OnHurt();
    else
        Kill(true);
    return hitPoints;
}

void Enemy::Kill(bool killedByPlayer) {
    byPlayer = killedByPlayer;
    SetState(EnemyState::Dying, 10);
}

void Enemy::OnHurt() {
    // A second hit during Hurt must not save again, or EndHurt would return to Hurt instead of the
    // state it interrupted.
    if (!Is(EnemyState::Hurt)) {
        savedState = state_;
        savedDuration = stateDuration;
        savedCounter = std::max(stateCounter, 0);
    }
    SetState(EnemyState::Hurt, bossMark ? 0 : 3);
}

void Enemy::EndHurt() {
    state_ = savedState;
    stateCounter = savedCounter;
    stateDuration = savedDuration;
    // When OnExpiry calls this, the same CommonEnd already takes one off, so 4 updates of recovery
    // follow.
    recoveryTimer = 5;
}

EnemyReport Enemy::DeathReport() const {
    if (numbers.honoursBossMark && bossMark) return EnemyReport::BossDefeated;
    return byPlayer ? EnemyReport::Destroyed : EnemyReport::Vanished;
}

EnemyReport Enemy::CommonEnd(const EnemyTurn& turn, EnemyReport report) {
    ++stateCounter;
    // The count comes before the test: a state of duration 3 expires on its fourth update, one of
    // duration 0 on its first.
    if (stateCounter > stateDuration) {
        if (Is(EnemyState::Dying)) return DeathReport();
        OnExpiry(turn);
    }
    if (recoveryTimer > 0) --recoveryTimer;
    return report;
}

int Enemy::HealthLevel() const {
    if (maxHitPoints <= 0) return 0;
    // With 7 of 10 points left this is 7 * 25.5 = 178.5, so 178; the clamp turns points below zero
    // into 0.
    const int h = static_cast<int>(std::trunc(static_cast<float>(hitPoints) * (255.0f / static_cast<float>(maxHitPoints))));
    return std::clamp(h, 0, 255);
}

void Enemy::AimAtPoet(platform::PointF poet) {
    platform::PointF d{hx, hy};
    if (UnitToward({x, y}, poet, d)) {
        hx = d.x;
        hy = d.y;
    }
}

void Enemy::AxisTowardPoet(platform::PointF p, float speed) {
    const float dx = p.x - x, dy = p.y - y;
    hx = hy = 0;
    const float a = std::fabs(std::trunc(dx)), b = std::fabs(std::trunc(dy));
    // A tie goes to the vertical axis: dx = -30.7 and dy = 30.2 both truncate to 30, so hy becomes
    // +speed and hx stays 0.
    if (b + 0.001f > a)
        hy = dy >= 0.001f ? speed : -speed;
    else
        hx = dx >= 0.001f ? speed : -speed;
}

void Enemy::MoveBy(float v) {
    x += v * hx;
    y += v * hy;
}

bool Enemy::NearEdge(int margin) const {
    const int xi = static_cast<int>(std::trunc(x)), yi = static_cast<int>(std::trunc(y));
    return xi - margin < 0 || yi - margin < 0 || xi + margin > static_cast<int>(std::trunc(areaWidth)) ||
           yi + margin > static_cast<int>(std::trunc(areaHeight));
}

ScreenRect Enemy::HitRect(const Camera& camera) const {
    return SquareAround(camera.ToScreen({x, y}), static_cast<float>(numbers.halfSize));
}

EnemyLook Enemy::Look() const {
    EnemyLook look;
    // Cycles through the first three of the row's four cells, ten frames each: row 5 at counter 25
    // gives 20 + 2 = 22.
    look.cell = sheetRow * 4 + (stateCounter / 10) % 3;
    if (Is(EnemyState::Hurt))
        look.colour = stateCounter % 2 != 0 ? MakeArgb(numbers.hurtAlpha, 0xFF, 0x96, 0x96)
                                            : MakeArgb(numbers.hurtAlpha, 0x96, 0x96, 0xFF);
    else
        look.colour = NormalColour();
    look.scale = numbers.drawScale;
    return look;
}

void Enemy::Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const {
    EnemyLook look = Look();
    if (fade) look.colour = GreyArgb(numbers.fadeAlpha, *fade);
    // The duration test guards the division. At counter 5 of 10 the picture has half size and is
    // turned by 150 degrees.
    if (Is(EnemyState::Dying) && numbers.shrinksWhenDying && stateDuration > 0) {
        look.scale = 1.0f - static_cast<float>(stateCounter) / static_cast<float>(stateDuration);
        look.rotation = static_cast<float>(stateCounter) * 30.0f * kDegree;
    }
    texture.cell = look.cell;
    sprite.SetPosition(camera.ToScreen({x, y}));
    sprite.scaleX = sprite.scaleY = look.scale;
    sprite.rotation = look.rotation;
    sprite.Draw(texture, look.colour);
    // The caller's sprite serves other pictures too, so the turn must not stay on it.
    sprite.rotation = 0;
}
