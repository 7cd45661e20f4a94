#pragma once
#include "scenes/scene_context.h"

// What a stage lends its parts, taken from the scene's context: each part keeps only what it
// uses.
struct StageContext {
    // The game's one random generator: every draw of the stage's rules comes from it, in order.
    GameRandom& random;
    SoundCues& sounds;
    ErrorSink& errors;
    PlayerProfile& profile;
    const PlaySession& play;
    PlayEvents& events;
    NoteTrigger& noteTrigger;
    RumbleCues& rumble;
};

inline StageContext MakeStageContext(const SceneContext& scene) {
    return {scene.random, scene.sounds, scene.errors, scene.profile, scene.play, scene.events, scene.noteTrigger,
            scene.rumble};
}
