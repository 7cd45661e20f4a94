#pragma once

// Enemy kind codes. 0..9 and 14 are creatures, 10 the slow aimed shot; as summon codes 11 and 12
// are shot patterns (no object of their own) and 13 builds the fast shot.
enum EnemyKind : int {
    kKindSlowShot = 10,
    kKindShotFan = 11,
    kKindShotBurst = 12,
    kKindFastShot = 13,
    kKindFinalBoss = 14,
    kEnemyKindCount = 15,
};

// The construction numbers of one kind: its row of the enemy sheet, hit points, stars dropped,
// first state, contact damage, collision half-size, draw scale and the alphas of its hurt and
// faded pictures.
struct EnemyKindNumbers {
    bool isObject;       // false for the pattern codes 11 and 12
    int sheetRow;
    int hitPoints;
    int starValue;
    int firstState;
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

// The row of kind (0..14); kinds outside the table get the row of kind 0.
const EnemyKindNumbers& KindNumbers(int kind);
