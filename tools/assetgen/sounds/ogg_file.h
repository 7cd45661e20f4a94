#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pcm.h"

namespace assetgen {

// Encodes the sound as an Ogg Vorbis stream (variable bit rate at the given quality, -0.1..1).
// The stream serial number is fixed so the same sound always gives the same bytes.
bool WriteOggFile(const Pcm& pcm, float quality, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace assetgen
