#pragma once
#include "stage/enemies/enemy.h"

// A shot flies until it leaves; it is never hurt, and dies only when killed.
enum class ShotState : int { Flying = 12 };

// Kind 10: a slow straight shot, aimed at the poet when made; the field may turn it with
// SetDirection. Leaves at an edge or one update after Kill; never drops anything.
class SlowShot : public Enemy {
public:
    // Aimed at the poet standing at poet.
    SlowShot(float px, float py, float width, float height, platform::PointF poet);
    EnemyReport Update(const EnemyTurn& turn) override;
    void SetDirection(float dx, float dy) override;

protected:
    SlowShot(float px, float py, float width, float height, platform::PointF poet, EnemyKind kind);
    EnemyLook Look() const override;
};

// The fast shot: five pixels a frame, drawn turned along its flight; an edge cannot cut its
// first eleven updates short.
class FastShot : public SlowShot {
public:
    FastShot(float px, float py, float width, float height, platform::PointF poet);
    EnemyReport Update(const EnemyTurn& turn) override;

    float flightAngle = 0;

protected:
    EnemyLook Look() const override;
};
