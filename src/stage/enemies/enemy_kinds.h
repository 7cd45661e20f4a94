#pragma once

// The enemy kinds. Wanderer .. FinalCreature and the two shots are objects; as summon codes
// ShotFan and ShotBurst are shot patterns (no object of their own) and FastShot builds the fast
// shot. The numbers are the kind codes the replay shows.
enum class EnemyKind : int {
    Wanderer = 0,
    AxisWalker = 1,
    Dasher = 2,
    FanShooter = 3,
    Darter = 4,
    Chaser = 5,  // the boss of area 1; 6..9 are the bosses of areas 2..5
    Sidestepper = 6,
    Charger = 7,
    BorderPatrol = 8,
    CentreSummoner = 9,
    SlowShot = 10,
    ShotFan = 11,
    ShotBurst = 12,
    FastShot = 13,
    FinalCreature = 14,
};
constexpr int kEnemyKindCount = 15;

// The construction numbers of one kind: its row of the enemy sheet, hit points, stars dropped,
// first state, contact damage, collision half-size, draw scale and the alphas of its hurt and
// faded pictures.
struct EnemyKindNumbers {
    bool isObject;       // false for the pattern codes ShotFan and ShotBurst
    int sheetRow;
    int hitPoints;
    int starValue;
    int firstState;      // the number of its first state: a creature's 1, a shot's Flying
    int firstDuration;   // -1: never runs out
    int durationSpread;  // the first duration gets rand() mod spread on top (0: none)
    int attackPower;
    int halfSize;
    float drawScale;
    int hurtAlpha;
    int fadeAlpha;
    bool honoursBossMark;   // its death report can be BossDefeated
    bool shrinksWhenDying;  // the shared dying picture: shrinking and spinning
};

// The row of kind; kinds outside the table get the row of the wanderer.
const EnemyKindNumbers& KindNumbers(EnemyKind kind);
