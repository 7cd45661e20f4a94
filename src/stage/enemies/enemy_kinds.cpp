#include "stage/enemies/enemy_kinds.h"

namespace {

// clang-format off
constexpr EnemyKindNumbers kKinds[kEnemyKindCount] = {
    //  obj   row   hp    stars  state dur   spread atk half scale  hurtA fadeA boss   shrink
    {true,  0,    3,    1,     1,    50,   0,     1,  10,  1.0f, 0xB4, 0xB4, false, true},   // 0
    {true,  1,    2,    2,     1,    50,   0,     2,  10,  1.4f, 0xFF, 0xB4, false, true},   // 1
    {true,  2,    10,   5,     1,    50,   0,     1,  10,  1.3f, 0xFF, 0xB4, false, true},   // 2
    {true,  3,    20,   10,    1,    200,  0,     1,  10,  1.4f, 0xFF, 0xFF, false, true},   // 3
    {true,  4,    25,   30,    1,    20,   30,    1,  10,  1.5f, 0xE6, 0xB4, false, true},   // 4
    {true,  5,    300,  200,   1,    50,   0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},   // 5
    {true,  6,    500,  300,   1,    50,   0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},   // 6
    {true,  7,    500,  800,   1,    200,  0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},   // 7
    {true,  8,    1500, 1000,  1,    50,   0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},   // 8
    {true,  9,    1500, 2500,  1,    1000, 0,     2,  20,  2.0f, 0xB4, 0xB4, true,  true},   // 9
    {true,  10,   1,    0,     12,   -1,   0,     1,  3,   1.0f, 0xFF, 0xB4, false, false},  // 10 slow shot
    {false, 0,    0,    0,     0,    0,    0,     0,  0,   1.0f, 0xFF, 0xB4, false, false},  // 11 fan of slow shots
    {false, 0,    0,    0,     0,    0,    0,     0,  0,   1.0f, 0xFF, 0xB4, false, false},  // 12 burst of slow shots
    {true,  11,   1,    0,     12,   -1,   0,     1,  3,   1.0f, 0xFF, 0xB4, false, false},  // 13 fast shot
    {true,  12,   500,  0,     1,    3200, 0,     1,  20,  2.0f, 0xFF, 0xFF, true,  false},  // 14 final boss
};
// clang-format on

}  // namespace

const EnemyKindNumbers& KindNumbers(int kind) {
    if (kind < 0 || kind >= kEnemyKindCount) return kKinds[0];
    return kKinds[kind];
}
