#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "sound/byte_stream.h"
#include "sound/ogg_decoder.h"
#include "sound/sound_clip.h"
#include "sound/sound_failure.h"
#include "sound/sound_file.h"

// The format of a sound file, told by its first four bytes.
enum class SoundKind : std::int32_t { Midi = 0, Wave = 1, OggVorbis = 2 };

// One named sound of a sound system's table. The read-ahead thread reaches it through the
// sound's streams: `kind` and `decoder` are set before any stream exists and never change
// afterwards, and the decoder, with `file` it reads from, is only used while held.
struct SoundEntry {
    std::shared_ptr<SoundClip> clip;  // empty until a load succeeds
    std::shared_ptr<const PcmBuffer> rendering;  // a MIDI clip's PCM, once played as a secondary sound
    bool streamed = false;
    SoundKind kind = SoundKind::Midi;
    std::string path;  // the file as opened, made absolute; set before the load
    SoundFile file;
    StreamRef stream;
    std::unique_ptr<OggDecoder> decoder;
    SoundFailure failure;  // why the load gave no clip; set by the game's thread during Load only
};
