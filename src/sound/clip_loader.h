#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/byte_stream.h"
#include "sound/midi_render_queue.h"
#include "sound/sound_clip.h"
#include "sound/sound_failure.h"
#include "sound/sound_result.h"
#include "sound/tune_renderings.h"

namespace platform {
class MidiRenderer;
}

// Makes clips: from a memory block (a standard MIDI file, played through to PCM, or a RIFF
// WAVE file of 8- or 16-bit PCM) or from a stream of a RIFF WAVE file, whose header it reads
// piece by piece and whose samples are read only while the clip plays.
// A MIDI file is checked at once and rendered only when it is first played, beside the game;
// the player plays what is ready. The loader keeps its renderings within a budget (see
// TuneRenderings): while one of a file is alive, the file is not rendered again (the game
// reloads a tune every time it starts it, and goes back and forth between tunes).
class ClipLoader {
public:
    // The PCM of the renderings kept when nothing else holds them: a dozen minutes of tunes.
    static constexpr std::size_t kKeptRenderingBytes = std::size_t{64} << 20;

    // Without a MIDI renderer every MIDI file fails to load.
    explicit ClipLoader(platform::MidiRenderer* midi, std::size_t keptRenderingBytes = kKeptRenderingBytes)
        : midi_(midi), renderings_(keptRenderingBytes), renders_(midi) {}

    // On failure, `why` (when given) gets the fault and the reader's words; its path is left alone.
    // kSoundCutShort when a WAVE file ends before its data chunk does.
    SoundResult LoadFromMemory(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out,
                               SoundFailure* why = nullptr);
    // Reads the header in this order: 4, 4 and 4 bytes ("RIFF", size, "WAVE"), back to the start,
    // 8 ("RIFF" and size), 4 ("WAVE"), then 8 for each chunk header and the format block whole,
    // until the "data" chunk header; the clip keeps a reference to the stream.
    SoundResult LoadFromStream(ByteStream* stream, std::shared_ptr<SoundClip>& out, SoundFailure* why = nullptr);

    // The PCM of a MIDI clip's file: the rendering of the same file still alive (made on first,
    // if it is still being made), else a new one started. A rendering that fails ends empty
    // (silence).
    std::shared_ptr<const PcmBuffer> Render(const std::shared_ptr<const std::vector<std::uint8_t>>& file);
    // The rendering of this file that is still alive, or empty.
    std::shared_ptr<const PcmBuffer> Rendered(const std::vector<std::uint8_t>& file) const;

private:
    SoundResult LoadWave(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out,
                         SoundFailure& why);
    SoundResult LoadMidi(const std::uint8_t* data, std::size_t size, std::shared_ptr<SoundClip>& out,
                         SoundFailure& why);

    platform::MidiRenderer* midi_;
    TuneRenderings renderings_;
    // Declared last: its thread ends before the rest goes.
    MidiRenderQueue renders_;
};
