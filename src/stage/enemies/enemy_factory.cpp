#include "stage/enemies/enemy_factory.h"

#include "stage/enemies/axis_walker.h"
#include "stage/enemies/shots.h"
#include "stage/enemies/wanderer.h"

std::unique_ptr<Enemy> CreateEnemy(int kind, float x, float y, float width, float height) {
    switch (kind) {
        case 0:
            return std::make_unique<Wanderer>(x, y, width, height);
        case 1:
            return std::make_unique<AxisWalker>(x, y, width, height);
        case kKindSlowShot:
            return std::make_unique<SlowShot>(x, y, width, height);
        default:
            return nullptr;
    }
}
