#pragma once
#include <cstdint>
#include <vector>

#include "pcm.h"

namespace assetgen {

// A canonical RIFF WAVE file: PCM format 1, 16-bit, the sound's rate and channel count.
std::vector<std::uint8_t> WriteWaveFile(const Pcm& pcm);

}  // namespace assetgen
