/*
 * Lends the town the scene's own objects by reference, so the result must not outlive them; the
 * initialisers follow TownContext's member order.
 */
#include "hub/town_context.h"

#include "scenes/scene_context.h"

TownContext TownContextOf(const SceneContext& scene) {
    return {scene.device, scene.input, scene.random, scene.sounds,   scene.errors,
            scene.profile, scene.instruments, scene.books, scene.painter, scene.font,
            scene.bitmapText, scene.texts, scene.play, scene.events};
}
