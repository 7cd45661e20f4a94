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

// How a sound that plays holds less than its file says.
enum class SoundLoss {
    CutShort,     // the file ends before its samples do: what it holds plays
    DamagedData,  // its data fails to decode part way at load: what came before plays
    StopsPlaying, // its data failed to decode while it streamed: the sound stops there
};

// A sound that loaded but plays less than it should: the file as opened, and how much of it
// plays (or where it stopped), in seconds.
struct SoundDamage {
    SoundLoss loss = SoundLoss::CutShort;
    std::string path;
    double seconds = 0;
};
