#include "sound/sound_clip.h"

#include <algorithm>

SoundClip::SoundClip(std::vector<std::int16_t> frames, std::size_t loopFrames)
    : frames_(std::move(frames)), loopFrames_(std::min(loopFrames, frames_.size() / 2)) {}

SoundClip::SoundClip(StreamRef stream, PcmFormat format, std::int64_t dataOffset, std::uint32_t dataSize)
    : stream_(std::move(stream)), format_(format), dataOffset_(dataOffset), dataSize_(dataSize) {}
