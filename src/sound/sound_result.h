#pragma once
#include <cstdint>

// Results of the sound layer's stream and loader operations: negative means failure.
using SoundResult = std::int32_t;

constexpr SoundResult kSoundOk = 0;
// Loaded, but the file ends inside its samples: the clip holds what is there.
constexpr SoundResult kSoundCutShort = 1;
constexpr SoundResult kSoundNoInterface = static_cast<SoundResult>(0x80004002u);
constexpr SoundResult kSoundFail = static_cast<SoundResult>(0x80004005u);
constexpr SoundResult kSoundOutOfMemory = static_cast<SoundResult>(0x8007000Eu);

constexpr bool SoundSucceeded(SoundResult r) { return r >= 0; }
