#include "sound/sound_bank.h"

#include "sound/sound_file.h"

namespace {

void Invert(std::uint8_t* buffer, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) buffer[i] = static_cast<std::uint8_t>(~buffer[i]);
}

size_t InvertingRead(void* buffer, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    const long got = static_cast<SoundFile*>(source)->Read(buffer, size * count);
    if (got < 0) return 0;
    Invert(static_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(got));
    return static_cast<size_t>(got) / size;
}

}  // namespace

ov_callbacks InvertingOggCallbacks() {
    ov_callbacks callbacks = PlainOggCallbacks();
    callbacks.read_func = InvertingRead;
    return callbacks;
}

SoundBank::SoundBank(const platform::Platform& platform) : SoundSystem(platform) {
    callbacks_ = InvertingOggCallbacks();
}

SoundBank::~SoundBank() {
    // The read-ahead thread calls TransformAfterRead; it ends while this is still a bank.
    ShutdownPlayback();
}

void SoundBank::TransformAfterRead(std::uint8_t* buffer, std::size_t length) {
    Invert(buffer, length);
}
