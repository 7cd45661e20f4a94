/*
 * Each expiry draws a new duration and then either another dart or a stop to fire. Darting aims at
 * its first count, while aims are left, and ends the creature at an edge.
 */
#include "stage/enemies/darter.h"

#include "app/game_random.h"

namespace {
constexpr float kDegree = 0.017453292519943295f;
constexpr int kMostAims = 5;
}  // namespace

Darter::Darter(float px, float py, float width, float height, GameRandom& random)
    : Enemy(px, py, width, height, EnemyKind::Darter) {
    // Separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order.
    const int red = random.Next() & 0xFF;
    const int green = random.Next() & 0xFF;
    const int blue = random.Next() & 0xFF;
    tint = MakeArgb(0xB4, red, green, blue);
    SetState(DarterState::Darting, numbers.firstDuration + random.Next() % numbers.durationSpread);
}

EnemyReport Darter::Update(const EnemyTurn& turn) {
    EnemyReport report = EnemyReport::None;
    if (Is(DarterState::Darting)) {
        // With the aims used up, later darts keep the last heading.
        if (stateCounter == 0 && aimCount < kMostAims) {
            ++aimCount;
            AxisTowardPoet(turn.poet, 6.0f);
        }
        MoveBy(1.0f);
        // Returns at once, so CommonEnd is skipped for a creature that is leaving.
        if (NearEdge(2)) return EnemyReport::Vanished;
    } else if (Is(DarterState::Firing) && stateCounter == 0) {
        childKind = EnemyKind::FastShot;
        report = EnemyReport::Summon;
    }
    return CommonEnd(turn, report);
}

void Darter::OnExpiry(const EnemyTurn& turn) {
    const int duration = numbers.firstDuration + turn.random.Next() % numbers.durationSpread;
    // Two remainders in three dart again.
    SetState(turn.random.Next() % 3 != 0 ? DarterState::Darting : DarterState::Firing, duration);
}

EnemyLook Darter::Look() const {
    EnemyLook look = Enemy::Look();
    // A full turn takes 24 counts.
    if (Is(DarterState::Firing)) look.rotation = static_cast<float>(stateCounter) * 15.0f * kDegree;
    return look;
}
