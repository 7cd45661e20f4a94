#pragma once
#include <string>

// Why a sound file gave no sound.
enum class SoundFault {
    None,
    Missing,        // no such file where it was opened
    Unreadable,     // there, but it could not be read
    Empty,
    NotInverted,    // a plain MIDI, WAVE or Ogg file, not stored with its bytes inverted
    NotASound,      // neither MIDI, RIFF WAVE nor Ogg Vorbis once inverted back
    CutShort,       // ends before the parts a sound needs
    Unplayable,     // a WAVE of a sample format the mixer does not take
    Damaged,        // recognised, but its data does not hold together
    NoSynthesiser,  // a MIDI file, and nothing here can play MIDI
};

// The last failed load of a sound: the file as opened, the fault, and the reader's own words
// when they say more.
struct SoundFailure {
    SoundFault fault = SoundFault::None;
    std::string path;
    std::string detail;
};
