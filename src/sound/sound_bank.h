#pragma once
#include "sound/sound_system.h"

// The game's sound system: its sound files are stored with every byte inverted, so everything
// read from them, by the loader and by the Ogg Vorbis decoder, is inverted back.
class SoundBank : public SoundSystem {
public:
    explicit SoundBank(const platform::Platform& platform);
    ~SoundBank() override;

    void TransformAfterRead(std::uint8_t* buffer, std::size_t length) override;
};
