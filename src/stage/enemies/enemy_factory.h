#pragma once
#include <memory>

#include "stage/enemies/enemy.h"

// Builds an enemy of kind at (x, y) in a stage of width x height, aimed or drawn for as turn
// says; nothing for kinds without an object (the pattern codes ShotFan, ShotBurst and FastShot,
// and unknown kinds).
std::unique_ptr<Enemy> CreateEnemy(EnemyKind kind, float x, float y, float width, float height, const EnemyTurn& turn);
