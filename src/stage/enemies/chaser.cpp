#include "stage/enemies/chaser.h"

#include <cmath>

#include "app/game_app.h"
#include "stage/poet.h"

namespace {
constexpr int kSummonSmall = 6;   // summons kind 0 every 10 frames
constexpr int kSummonWalker = 7;  // summons kind 1 every 10 frames
}  // namespace

Chaser::Chaser(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::Chaser) {}

EnemyReport Chaser::Update() {
    EnemyReport report = EnemyReport::None;
    if (state >= 1 && state <= 5) {
        if (CurrentPoet) {
            const platform::PointF p = CurrentPoet->GetPosition();
            const float dx = p.x - x, dy = p.y - y;
            const float dist = std::sqrt(dx * dx + dy * dy);
            if (dist >= 100.001f) {
                hx = dx / dist;
                hy = dy / dist;
            } else if (dy + 0.001f > dx) {
                hx = 0;
                hy = 1;
            } else {
                hx = 1;
                hy = 0;
            }
        }
        MoveBy(1.5f);
    } else if ((state == kSummonSmall || state == kSummonWalker) && stateCounter % 10 == 0) {
        childKind = state == kSummonSmall ? EnemyKind::Wanderer : EnemyKind::AxisWalker;
        report = EnemyReport::Summon;
    }
    return CommonEnd(report);
}

void Chaser::OnExpiry() {
    if (state >= 1 && state <= 4) {
        // The counter stays past the duration, so states 2, 3 and 4 last one update each.
        ++state;
    } else if (state == 5) {
        SetState(Instance->Rand() % 2 != 0 ? kSummonSmall : kSummonWalker, 100);
    } else if (state == kEnemyHurt) {
        EndHurt();
    } else {
        SetState(1, 100);
    }
}

int Chaser::GetState() const {
    if (state == kSummonSmall || state == kSummonWalker) return kEnemyRecovering;
    return state;
}

platform::Argb Chaser::NormalColour() const {
    const int h = HealthLevel();
    return MakeArgb(0xB4, h, h, 0xFF);
}

EnemyLook Chaser::Look() const {
    EnemyLook look = Enemy::Look();
    if (state == kSummonSmall || state == kSummonWalker)
        look.colour = (stateCounter / 10) % 2 != 0 ? MakeArgb(0xFF, 0xFF, 0, 0) : MakeArgb(0xFF, 0, 0xFF, 0);
    return look;
}
