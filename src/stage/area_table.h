#pragma once
#include "platform/types.h"
#include "stage/enemies/enemy_kinds.h"

// Where a spawn point stands: the middle of an edge, or one of four columns along the top or
// bottom (the last area).
enum class SpawnPlace { Top, Bottom, Left, Right, TopColumn, BottomColumn };

struct SpawnPointRow {
    SpawnPlace place;
    int column;  // 0..3 for the column places
    int period;
    EnemyKind kinds[3];
    int kindCount;
};

// One area of the game: background, size, kills to open the gate, boss, tune, spawn points.
struct AreaRow {
    const char* background;
    float size;  // the world is size x size
    int required;
    EnemyKind bossKind;
    int tune;
    SpawnPointRow spawnPoints[8];
    int spawnPointCount;
};

constexpr int kAreaCount = 6;

// The row of area 1..6, or nullptr.
const AreaRow* FindArea(int area);
// The world position of a spawn point in a size x size world.
platform::PointF SpawnPosition(const SpawnPointRow& row, float size);
