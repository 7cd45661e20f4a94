#pragma once
#include <vector>

#include "stage/poet.h"
#include "stage/stage_phase.h"

class StageScene;

// A stage as the player sees it, in world pixels: the poet, the creatures, their shots, the
// stars, the gate and the counts on the panel. Read-only; for tools that play the game.
struct StageView {
    struct Thing {
        float x = 0;
        float y = 0;
        bool boss = false;
    };
    int area = 0;
    StagePhase phase = StagePhase::FadeIn;
    float width = 0;
    float height = 0;
    float poetX = 0;
    float poetY = 0;
    float poetVx = 0;
    float poetVy = 0;
    PoetState poetState = PoetState::Normal;
    int facing = 0;
    int vitality = 0;
    int killCount = 0;
    int required = 0;
    bool gateOpen = false;
    float gateX = 0;
    float gateY = 0;
    std::vector<Thing> enemies;  // living ones only
    std::vector<Thing> shots;
    std::vector<Thing> stars;
};

StageView ViewStage(const StageScene& stage);
