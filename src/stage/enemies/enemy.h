#pragma once
#include <type_traits>

#include "stage/enemies/enemy_kinds.h"
#include "stage/game_object.h"

class GameRandom;
class Sprite;
class Texture;

// What a creature is handed by its field when it is made and on each update: where the poet
// stands in the world (creatures aim at her) and the game's random generator.
struct EnemyTurn {
    GameRandom& random;
    platform::PointF poet;
};

// What an enemy's Update asks of its field.
enum class EnemyReport : int {
    None = 0,
    Summon = 13,          // create childKind at the enemy's position
    Reinforcements = 14,  // every spawner spawns once
    BossDefeated = 15,
    Destroyed = 17,       // killed by the player: stars, count, maybe an item
    Vanished = 18,        // removed without reward
};

// The states the base runs for every kind; each kind names its own states (numbered from 1) in
// an enum class of its own. The numbers are the ones the replay shows.
enum class EnemyState : int {
    Hurt = 11,
    Dying = 16,
};

// What the replay shows as the state of a creature that notes pass through (see ShownState).
constexpr int kShownRecovering = 12;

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
    virtual EnemyReport Update(const EnemyTurn& turn) = 0;
    virtual void Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const;
    ScreenRect HitRect(const Camera& camera) const override;
    // Enters a state of the base or of the kind, its counter from zero.
    template <class State>
        requires std::is_enum_v<State>
    void SetState(State s, int duration) {
        EnterState(static_cast<int>(s), duration);
    }
    template <class State>
        requires std::is_enum_v<State>
    bool Is(State s) const {
        return state_ == static_cast<int>(s);
    }
    // The number of the state it is in, as the replay counts states.
    int StateNumber() const { return state_; }
    // The state the replay shows: kShownRecovering while notes pass through it, else its own.
    int ShownState() const { return NotesPassThrough() ? kShownRecovering : state_; }
    // Still in the game: not dying, or dying while notes still pass through it (such a creature
    // still touches the poet, shows on the screen and is killed again by a fallen boss).
    bool IsAlive() const { return NotesPassThrough() || !Is(EnemyState::Dying); }
    // Notes can hurt it: neither hurt, recovering nor dying.
    bool CanBeHit() const { return !NotesPassThrough() && !Is(EnemyState::Hurt) && !Is(EnemyState::Dying); }
    // Returns the hit points left: zero or below means killed by the player.
    virtual int TakeDamage(int amount);
    virtual int AttackPower() const { return numbers.attackPower; }
    virtual void Kill(bool killedByPlayer);
    virtual void OnHurt();
    virtual void EndHurt();
    virtual void MakeBoss() { bossMark = true; }
    // Shots take (dx, dy) as their heading; creatures ignore it.
    virtual void SetDirection(float /*dx*/, float /*dy*/) {}
    // True when its going, whenever it goes, clears the game: the final creature once the poet
    // has brought it down.
    virtual bool ClearsTheGame() const { return false; }

    // trunc(hitPoints * 255 / maxHitPoints) within 0..255.
    int HealthLevel() const;
    EnemyKind Kind() const { return kind_; }

    EnemyKind childKind = EnemyKind::Wanderer;
    bool bossMark = false;
    float areaWidth;
    float areaHeight;
    int sheetRow;
    int savedState = 0;  // the number of the state Hurt interrupted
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
    EnemyReport CommonEnd(const EnemyTurn& turn, EnemyReport report);
    // The kind's transition when a state other than Dying runs out.
    virtual void OnExpiry(const EnemyTurn& /*turn*/) {}
    // True while notes pass through it: the few frames of recovery after Hurt, for most kinds.
    virtual bool NotesPassThrough() const { return recoveryTimer > 0; }
    // The state as the kind's own enum class.
    template <class State>
        requires std::is_enum_v<State>
    State StateAs() const {
        return static_cast<State>(state_);
    }
    // Moves on to another state, keeping its counter and duration.
    template <class State>
        requires std::is_enum_v<State>
    void SwitchState(State s) {
        state_ = static_cast<int>(s);
    }
    // BossDefeated (kinds that honour the mark, when marked), else Destroyed or Vanished.
    EnemyReport DeathReport() const;

    // Heading = unit vector toward the poet; kept as it was when there is no direction.
    void AimAtPoet(platform::PointF poet);
    // Heading along the axis on which the poet is farther, at speed.
    void AxisTowardPoet(platform::PointF poet, float speed);
    // x += v * hx, y += v * hy.
    void MoveBy(float v);
    // The picture of this frame; kinds adjust the shared one for their own states.
    virtual EnemyLook Look() const;
    // Colour when neither hurt nor in a state of the kind's own colour.
    virtual platform::Argb NormalColour() const { return MakeArgb(0xB4, 0xFF, 0xFF, 0xFF); }
    // True when the point is within margin of leaving the stage (integer test on trunc).
    bool NearEdge(int margin) const;

private:
    void EnterState(int number, int duration);

    int state_;
    EnemyKind kind_;
};
