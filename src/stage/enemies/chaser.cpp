/*
 * The boss alternates between a chase and a spell of summoning. Chasing and Summoning group the
 * numbered states, so Update, Look and the test for passing notes treat each group as one, while
 * OnExpiry steps through the single states and draws which creature comes next.
 */
#include "stage/enemies/chaser.h"

#include <cmath>

#include "app/game_random.h"

Chaser::Chaser(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::Chaser) {}

EnemyReport Chaser::Update(const EnemyTurn& turn) {
    EnemyReport report = EnemyReport::None;
    if (Chasing()) {
        const platform::PointF p = turn.poet;
        const float dx = p.x - x, dy = p.y - y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        // Only at a distance does it head straight for her, which also keeps the division away
        // from zero. Closer in, the heading is plain down or plain right: offsets of 30 and 40
        // give down, 40 and 30 give right.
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
        MoveBy(1.5f);
    } else if (Summoning() && stateCounter % 10 == 0) {
        childKind = Is(ChaserState::SummoningWanderers) ? EnemyKind::Wanderer : EnemyKind::AxisWalker;
        report = EnemyReport::Summon;
    }
    return CommonEnd(turn, report);
}

void Chaser::OnExpiry(const EnemyTurn& turn) {
    // The counter stays past the duration, so steps 2, 3 and 4 last one update each.
    switch (StateAs<ChaserState>()) {
        // SwitchState is used here because SetState would give each step a duration of its own.
        case ChaserState::Chasing: SwitchState(ChaserState::ChasingStep2); break;
        case ChaserState::ChasingStep2: SwitchState(ChaserState::ChasingStep3); break;
        case ChaserState::ChasingStep3: SwitchState(ChaserState::ChasingStep4); break;
        case ChaserState::ChasingStep4: SwitchState(ChaserState::ChasingStep5); break;
        case ChaserState::ChasingStep5:
            // An odd draw brings wanderers, an even one axis walkers.
            SetState(turn.random.Next() % 2 != 0 ? ChaserState::SummoningWanderers : ChaserState::SummoningWalkers, 100);
            break;
        default:
            if (Is(EnemyState::Hurt))
                EndHurt();
            else
                SetState(ChaserState::Chasing, 100);
            break;
    }
}

bool Chaser::Chasing() const {
    return Is(ChaserState::Chasing) || Is(ChaserState::ChasingStep2) || Is(ChaserState::ChasingStep3) ||
           Is(ChaserState::ChasingStep4) || Is(ChaserState::ChasingStep5);
}

// Notes pass through it while it summons, and only then: its recovery timer is never consulted.
bool Chaser::Summoning() const { return Is(ChaserState::SummoningWanderers) || Is(ChaserState::SummoningWalkers); }

platform::Argb Chaser::NormalColour() const {
    const int h = HealthLevel();
    return MakeArgb(0xB4, h, h, 0xFF);
}

EnemyLook Chaser::Look() const {
    EnemyLook look = Enemy::Look();
    // Green for counts 0 to 9, red for 10 to 19, then green again.
    if (Summoning())
        look.colour = (stateCounter / 10) % 2 != 0 ? MakeArgb(0xFF, 0xFF, 0, 0) : MakeArgb(0xFF, 0, 0xFF, 0);
    return look;
}
