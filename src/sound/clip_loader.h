#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "sound/byte_stream.h"
#include "sound/sound_clip.h"
#include "sound/sound_result.h"

namespace platform {
class MidiRenderer;
}

// Makes clips: from a memory block (a standard MIDI file, played through to PCM, or a RIFF
// WAVE file of 8- or 16-bit PCM) or from a stream of a RIFF WAVE file, whose header it reads
// piece by piece and whose samples are read only while the clip plays.
class ClipLoader {
public:
    // Without a MIDI renderer every MIDI file fails to load.
    explicit ClipLoader(platform::MidiRenderer* midi) : midi_(midi) {}

    SoundResult LoadFromMemory(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out);
    // Reads the header in this order: 4, 4 and 4 bytes ("RIFF", size, "WAVE"), back to the start,
    // 8 ("RIFF" and size), 4 ("WAVE"), then 8 for each chunk header and the format block whole,
    // until the "data" chunk header; the clip keeps a reference to the stream.
    SoundResult LoadFromStream(ByteStream* stream, std::shared_ptr<SoundClip>& out);

private:
    SoundResult LoadWave(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out);
    SoundResult LoadMidi(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out);

    platform::MidiRenderer* midi_;
};

// The PCM layout of a WAVE format block; false unless it is plain PCM the mixer can play.
bool ParseWaveFormat(const std::uint8_t* block, std::size_t size, PcmFormat& out);
