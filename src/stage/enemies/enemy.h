#pragma once
#include "stage/enemies/enemy_kinds.h"
#include "stage/game_object.h"

class Sprite;
class Texture;

// What an enemy's Update asks of its field.
enum class EnemyReport : int {
    None = 0,
    Summon = 13,          // create childKind at the enemy's position
    Reinforcements = 14,  // every spawner spawns once
    BossDefeated = 15,
    Destroyed = 17,       // killed by the player: stars, count, maybe an item
    Vanished = 18,        // removed without reward
};

// State numbers every kind shares; 1..7 are each kind's own.
constexpr int kEnemyHurt = 11;
constexpr int kEnemyRecovering = 12;
constexpr int kEnemyDying = 16;

// How an enemy looks this frame, before fading and the dying shrink.
struct EnemyLook {
    int cell = 0;
    platform::Argb colour = 0xFFFFFFFFu;
    float scale = 1.0f;
    float rotation = 0.0f;
};

// Base of every creature and shot: a state machine with a counter and a duration, hurting,
// recovering and dying, the report at the end of dying, the collision square and the shared
// picture. Each kind adds its own states in its Update and OnExpiry.
class Enemy : public GameObject {
public:
    // Takes sheet row, hit points, stars and first state from the kind table.
    Enemy(float px, float py, float width, float height, EnemyKind kind);

    // One frame of the kind's rules; what the field is to do about it.
    virtual EnemyReport Update() = 0;
    virtual void Draw(Texture& texture, Sprite& sprite, FadeLevel fade) const;
    ScreenRect HitRect() const override;
    virtual void SetState(int newState, int duration);
    // 12 while recovering, else the state.
    virtual int GetState() const;
    // Returns the hit points left: zero or below means killed by the player.
    virtual int TakeDamage(int amount);
    virtual int AttackPower() const { return numbers.attackPower; }
    virtual void Kill(bool killedByPlayer);
    virtual void OnHurt();
    virtual void EndHurt();
    virtual void MakeBoss() { bossMark = true; }
    // Shots take (dx, dy) as their heading; creatures ignore it.
    virtual void SetDirection(float /*dx*/, float /*dy*/) {}

    // trunc(hitPoints * 255 / maxHitPoints) within 0..255.
    int HealthLevel() const;
    EnemyKind Kind() const { return kind_; }

    EnemyKind childKind = EnemyKind::Wanderer;
    bool bossMark = false;
    float areaWidth;
    float areaHeight;
    int sheetRow;
    int state;
    int savedState = 0;
    int stateCounter = 0;
    int stateDuration;
    int savedCounter = 0;
    int savedDuration = 0;
    int recoveryTimer = 0;
    int hitPoints;
    int maxHitPoints;
    bool byPlayer = true;
    int starValue;
    float hx = 0;
    float hy = 0;
    const EnemyKindNumbers& numbers;

protected:
    // The shared end of Update: count the frame; at the end of Dying give the death report,
    // at the end of any other state apply OnExpiry; count the recovery down; return report.
    EnemyReport CommonEnd(EnemyReport report);
    // The kind's transition when a state other than Dying runs out.
    virtual void OnExpiry() {}
    // BossDefeated (kinds that honour the mark, when marked), else Destroyed or Vanished.
    EnemyReport DeathReport() const;

    // Heading = unit vector toward the poet; kept as it was when there is no direction.
    void AimAtPoet();
    // Heading along the axis on which the poet is farther, at speed.
    void AxisTowardPoet(float speed);
    // x += v * hx, y += v * hy.
    void MoveBy(float v);
    // The picture of this frame; kinds adjust the shared one for their own states.
    virtual EnemyLook Look() const;
    // Colour when neither hurt nor in a state of the kind's own colour.
    virtual platform::Argb NormalColour() const { return MakeArgb(0xB4, 0xFF, 0xFF, 0xFF); }
    // True when the point is within margin of leaving the stage (integer test on trunc).
    bool NearEdge(int margin) const;

private:
    EnemyKind kind_;
};
