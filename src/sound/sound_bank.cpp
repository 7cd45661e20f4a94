#include "sound/sound_bank.h"

namespace {

void Invert(std::uint8_t* buffer, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) buffer[i] = static_cast<std::uint8_t>(~buffer[i]);
}

}  // namespace

SoundBank::SoundBank(const platform::Platform& platform) : SoundSystem(platform) {
    oggTransform_ = Invert;
}

SoundBank::~SoundBank() {
    // The read-ahead thread calls TransformAfterRead; it ends while this is still a bank.
    ShutdownPlayback();
}

void SoundBank::TransformAfterRead(std::uint8_t* buffer, std::size_t length) {
    Invert(buffer, length);
}
