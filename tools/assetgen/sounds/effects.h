#pragma once
#include <string>
#include <vector>

#include "pcm.h"
#include "sound_format.h"

namespace assetgen {

struct EffectRecipe {
    std::string name;  // base name of the ".sts" file
    SoundFormat format;
    Pcm (*synthesise)();
};

// Every effect the game plays, in the order of its effect table.
const std::vector<EffectRecipe>& EffectRecipes();

}  // namespace assetgen
