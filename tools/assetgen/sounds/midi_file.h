#pragma once
#include <cstdint>
#include <vector>

#include "score.h"

namespace assetgen {

// Standard MIDI file bytes for a score. Format 0 puts everything in one track; format 1 puts
// tempo and metre in a conductor track and each channel in a track of its own.
std::vector<std::uint8_t> WriteMidiFile(const Score& score, int format);

}  // namespace assetgen
