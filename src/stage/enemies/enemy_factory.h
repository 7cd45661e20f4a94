#pragma once
#include <memory>

#include "stage/enemies/enemy.h"

// Builds an enemy of kind at (x, y) in a stage of width x height; nothing for kinds without an
// object (the pattern codes 11..13 and unknown kinds).
std::unique_ptr<Enemy> CreateEnemy(int kind, float x, float y, float width, float height);
