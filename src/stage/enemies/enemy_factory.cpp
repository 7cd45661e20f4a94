/*
 * Turns a kind code into a new object of the matching class, owned by the caller. Position and
 * stage size go to each constructor; from the turn, Dasher and SlowShot take the poet's position
 * for their first aim and Darter takes the random generator, while the other kinds built here use
 * neither.
 */
#include "stage/enemies/enemy_factory.h"

#include "stage/enemies/axis_walker.h"
#include "stage/enemies/border_patrol.h"
#include "stage/enemies/centre_summoner.h"
#include "stage/enemies/charger.h"
#include "stage/enemies/chaser.h"
#include "stage/enemies/darter.h"
#include "stage/enemies/dasher.h"
#include "stage/enemies/fan_shooter.h"
#include "stage/enemies/final_creature.h"
#include "stage/enemies/shots.h"
#include "stage/enemies/sidestepper.h"
#include "stage/enemies/wanderer.h"

std::unique_ptr<Enemy> CreateEnemy(EnemyKind kind, float x, float y, float width, float height, const EnemyTurn& turn) {
    switch (kind) {
        case EnemyKind::Wanderer:
            return std::make_unique<Wanderer>(x, y, width, height);
        case EnemyKind::AxisWalker:
            return std::make_unique<AxisWalker>(x, y, width, height);
        case EnemyKind::Dasher:
            return std::make_unique<Dasher>(x, y, width, height, turn.poet);
        case EnemyKind::FanShooter:
            return std::make_unique<FanShooter>(x, y, width, height);
        case EnemyKind::Darter:
            return std::make_unique<Darter>(x, y, width, height, turn.random);
        case EnemyKind::Chaser:
            return std::make_unique<Chaser>(x, y, width, height);
        case EnemyKind::Sidestepper:
            return std::make_unique<Sidestepper>(x, y, width, height);
        case EnemyKind::Charger:
            return std::make_unique<Charger>(x, y, width, height);
        case EnemyKind::BorderPatrol:
            return std::make_unique<BorderPatrol>(x, y, width, height);
        case EnemyKind::CentreSummoner:
            return std::make_unique<CentreSummoner>(x, y, width, height);
        case EnemyKind::SlowShot:
            return std::make_unique<SlowShot>(x, y, width, height, turn.poet);
        case EnemyKind::FinalCreature:
            // The position is passed like the others, but this constructor ignores it and takes
            // the middle of the stage.
            return std::make_unique<FinalCreature>(x, y, width, height);
        // Callers must test for null before using the result. FastShot ends here although it has a
        // class: EnemyField::ShotPattern builds it directly.
        default:
            return nullptr;
    }
}
