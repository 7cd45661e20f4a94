#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sound/sound_failure.h"

struct SoundEntry;

// What a sound's stream asks of the table that made it: every read looks the sound up again
// (so a read after the sound is unloaded fails) and hands a WAVE sound's bytes back the way
// the table's files want them read. Called from the read-ahead thread.
class StreamOwner {
public:
    virtual std::shared_ptr<SoundEntry> Find(const std::string& name) = 0;
    // Applied to every byte just read from a sound file.
    virtual void TransformAfterRead(std::uint8_t* buffer, std::size_t length) = 0;
    // One line (ending in a newline) telling a read of an Ogg Vorbis stream: its step, the bytes
    // asked for and given, and the buffer's address.
    virtual void TraceRead(const std::string& line) = 0;
    // A sound stopped short while it played: kept for the game's thread to name.
    virtual void Damaged(SoundDamage damage) = 0;

protected:
    ~StreamOwner() = default;
};
