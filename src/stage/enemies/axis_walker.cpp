#include "stage/enemies/axis_walker.h"

#include "app/game_app.h"

AxisWalker::AxisWalker(float px, float py, float width, float height) : Enemy(px, py, width, height, EnemyKind::AxisWalker) {}

EnemyReport AxisWalker::Update() {
    EnemyReport report = EnemyReport::None;
    if (state == 1) {
        if (stateCounter == 0) AxisTowardPoet(1.5f);
        const bool easing = stateCounter < 5 || stateDuration - stateCounter < 5;
        MoveBy(easing ? 0.5f : 1.5f);
    } else if (state == 2 && stateCounter == 0) {
        childKind = EnemyKind::SlowShot;
        if (Instance->Rand() % 3 == 0) report = EnemyReport::Summon;
    }
    return CommonEnd(report);
}

void AxisWalker::OnExpiry() {
    if (state == 1)
        SetState(2, 10);
    else
        SetState(1, 50);
}
