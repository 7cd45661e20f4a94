#include "stage/enemies/enemy_kinds.h"

namespace {

// clang-format off
// A row per kind, in the order of EnemyKind.
constexpr EnemyKindNumbers kKinds[kEnemyKindCount] = {
    //  obj   row   hp    stars  state dur   spread atk half scale  hurtA fadeA boss   shrink
    {true,  0,    3,    1,     1,    50,   0,     1,  10,  1.0f, 0xB4, 0xB4, false, true},  // Wanderer
    {true,  1,    2,    2,     1,    50,   0,     2,  10,  1.4f, 0xFF, 0xB4, false, true},  // AxisWalker
    {true,  2,    10,   5,     1,    50,   0,     1,  10,  1.3f, 0xFF, 0xB4, false, true},  // Dasher
    {true,  3,    20,   10,    1,    200,  0,     1,  10,  1.4f, 0xFF, 0xFF, false, true},  // FanShooter
    {true,  4,    25,   30,    1,    20,   30,    1,  10,  1.5f, 0xE6, 0xB4, false, true},  // Darter
    {true,  5,    300,  200,   1,    50,   0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},  // Chaser
    {true,  6,    500,  300,   1,    50,   0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},  // Sidestepper
    {true,  7,    500,  800,   1,    200,  0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},  // Charger
    {true,  8,    1500, 1000,  1,    50,   0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},  // BorderPatrol
    {true,  9,    1500, 2500,  1,    1000, 0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},  // CentreSummoner
    {true,  10,   1,    0,     12,   -1,   0,     1,  3,   1.0f, 0xFF, 0xB4, false, false},  // SlowShot
    {false, 0,    0,    0,     0,    0,    0,     0,  0,   1.0f, 0xFF, 0xB4, false, false},  // ShotFan
    {false, 0,    0,    0,     0,    0,    0,     0,  0,   1.0f, 0xFF, 0xB4, false, false},  // ShotBurst
    {true,  11,   1,    0,     12,   -1,   0,     1,  3,   1.0f, 0xFF, 0xB4, false, false},  // FastShot
    {true,  12,   500,  0,     1,    3200, 0,     1,  20,  2.0f, 0xFF, 0xFF, true,  false},  // FinalCreature
};
// clang-format on

}  // namespace

const EnemyKindNumbers& KindNumbers(EnemyKind kind) {
    const int row = static_cast<int>(kind);
    if (row < 0 || row >= kEnemyKindCount) return kKinds[0];
    return kKinds[row];
}
