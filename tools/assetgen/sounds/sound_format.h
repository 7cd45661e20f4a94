#pragma once

namespace assetgen {

// How a generated sound is stored inside its ".sts" file.
enum class SoundFormat { Wave, Ogg, Midi };

}  // namespace assetgen
