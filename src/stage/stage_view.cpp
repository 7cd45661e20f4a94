/*
 * Copies a running stage into a plain StageView, so that a tool holds values and no pointers into
 * the stage; the view is a snapshot and goes stale with the next update.
 */
#include "stage/stage_view.h"

#include "stage/stage_scene.h"

StageView ViewStage(const StageScene& stage) {
    StageView v;
    v.area = stage.Area();
    v.phase = stage.phase;
    v.width = stage.W;
    v.height = stage.H;
    const Poet& poet = stage.poet;
    v.poetX = poet.x;
    v.poetY = poet.y;
    v.poetVx = poet.vx;
    v.poetVy = poet.vy;
    v.poetState = poet.state;
    v.facing = poet.facing;
    v.vitality = poet.vitality;
    v.killCount = stage.enemyField.killCount;
    v.required = stage.required;
    v.gateOpen = stage.gate.IsOpen();
    v.gateX = stage.gate.x;
    v.gateY = stage.gate.y;
    // An enemy no longer alive can still stand in the list, so each is asked before it is copied.
    for (const auto& enemy : stage.enemyField.enemies)
        if (enemy->IsAlive()) v.enemies.push_back({enemy->x, enemy->y, enemy->bossMark});
    for (const auto& shot : stage.enemyField.shots) v.shots.push_back({shot->x, shot->y, false});
    for (const auto& star : stage.starField.stars) v.stars.push_back({star->x, star->y, false});
    return v;
}
