#pragma once
#include <string>
#include <vector>

#include "composer.h"
#include "sound_format.h"

namespace assetgen {

struct TuneRecipe {
    std::string name;  // base name of the ".sts" file
    SoundFormat format;
    int midiFormat;    // 0 or 1, for SoundFormat::Midi
    TuneStyle (*style)();
};

// Every tune the game plays, in the order of its tune table.
const std::vector<TuneRecipe>& TuneRecipes();

}  // namespace assetgen
