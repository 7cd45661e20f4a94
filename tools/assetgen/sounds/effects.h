#pragma once
#include <string>
#include <vector>

#include "pcm.h"

namespace assetgen {

// How a generated sound is stored inside its ".sts" file.
enum class SoundFormat { Wave, Ogg, Midi };

struct EffectRecipe {
    std::string name;  // base name of the ".sts" file
    SoundFormat format;
    Pcm (*synthesise)();
};

// Every effect the game plays, in the order of its effect table.
const std::vector<EffectRecipe>& EffectRecipes();

}  // namespace assetgen
