/*
 * Chases the poet from afar and steps sideways when near, while asking for a summon on a fixed
 * beat of the state counter. In this kind hx and hy hold the full step per frame, speed included,
 * which is why MoveBy gets 1.
 */
#include "stage/enemies/sidestepper.h"

#include <cmath>

#include "app/game_random.h"

Sidestepper::Sidestepper(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::Sidestepper) {}

EnemyReport Sidestepper::Update(const EnemyTurn& turn) {
    const platform::PointF p = turn.poet;
    const float dx = p.x - x, dy = p.y - y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // Read before CommonEnd advances the counter, so counter 0 counts too: the first update of a
    // new state, Hurt included, summons.
    const bool summonFrame = stateCounter % 50 == 0;
    if (Is(SidestepperState::Stepping)) {
        if (dist >= 200.001f) {
            // Slow for the first five frames and near the end of the duration. The distance is at
            // least 200 here, so the divisions below are sound.
            const float speed = stateCounter < 5 || stateDuration - stateCounter < 5 ? 1.5f : 3.5f;
            hx = dx / dist * speed;
            hy = dy / dist * speed;
        } else if (summonFrame) {
            // Between summon frames the heading stays as it was, so one random step direction
            // lasts 50 frames, or 175 pixels within range.
            hx = hy = 0;
            const float a = std::fabs(std::trunc(dx)), b = std::fabs(std::trunc(dy));
            const float step = turn.random.Next() % 2 != 0 ? 3.5f : -3.5f;
            if (b + 0.001f > a)
                hy = step;
            else
                hx = step;
        }
        MoveBy(1.0f);
    }
    EnemyReport report = EnemyReport::None;
    if (summonFrame) {
        childKind = EnemyKind::AxisWalker;
        report = EnemyReport::Summon;
    }
    return CommonEnd(turn, report);
}

void Sidestepper::OnExpiry(const EnemyTurn& /*turn*/) {
    // Stepping never runs out: its counter grows past the duration, and the slow speed of its
    // last frames stays until the next hurt.
    if (Is(EnemyState::Hurt)) SetState(SidestepperState::Stepping, 100);
}
