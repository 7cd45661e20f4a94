#include "stage/enemies/centre_summoner.h"

#include "app/game_random.h"

namespace {

// What a summon brings, picked by rand() mod 7.
constexpr EnemyKind kChildren[7] = {EnemyKind::Darter,     EnemyKind::Dasher,   EnemyKind::FanShooter,
                                    EnemyKind::Wanderer,   EnemyKind::AxisWalker, EnemyKind::SlowShot,
                                    EnemyKind::ShotFan};

bool SummonBeat(int counter) {
    for (const int beat : {100, 101, 102, 103, 104, 150, 250})
        if (counter % beat == 0) return true;
    return false;
}

bool Settled(float d) { return d >= -0.001f && d <= 0.001f; }

}  // namespace

CentreSummoner::CentreSummoner(float px, float py, float width, float height)
    : Enemy(px, py, width, height, EnemyKind::CentreSummoner), homeX(width * 0.5f), homeY(height * 0.5f) {}

EnemyReport CentreSummoner::Update(const EnemyTurn& turn) {
    if (Is(CentreSummonerState::Summoning) && !(Settled(x - homeX) && Settled(y - homeY))) {
        platform::PointF d{hx, hy};
        if (UnitToward({x, y}, {homeX, homeY}, d)) {
            hx = d.x;
            hy = d.y;
        }
        MoveBy(1.0f);
    }
    EnemyReport report = EnemyReport::None;
    if (SummonBeat(stateCounter)) {
        childKind = kChildren[turn.random.Next() % 7];
        report = EnemyReport::Summon;
    }
    return CommonEnd(turn, report);
}

void CentreSummoner::OnExpiry(const EnemyTurn& /*turn*/) {
    // After Hurt the summoning beat goes on where it was; the short duration of Hurt stays, so
    // Summoning keeps running past it, as it does after its first thousand frames.
    if (Is(EnemyState::Hurt)) {
        SwitchState(CentreSummonerState::Summoning);
        stateCounter = savedCounter;
    }
}
