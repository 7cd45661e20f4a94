/*
 * Each constructor fills in one source of sound and leaves the others empty, which is what
 * IsStreamed and IsMidi go by.
 */
#include "sound/sound_clip.h"

SoundClip::SoundClip(std::shared_ptr<const PcmBuffer> pcm) : pcm_(std::move(pcm)) {}

SoundClip::SoundClip(std::shared_ptr<const std::vector<std::uint8_t>> midi) : midi_(std::move(midi)) {}

SoundClip::SoundClip(StreamRef stream, PcmFormat format, std::int64_t dataOffset, std::uint32_t dataSize)
    : stream_(std::move(stream)), format_(format), dataOffset_(dataOffset), dataSize_(dataSize) {}
