#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// One sounding note on a MIDI channel (0-based; 9 is the General MIDI drum channel).
struct ScoreNote {
    int tick = 0;
    int length = 0;
    int channel = 0;
    int key = 60;
    int velocity = 100;
};

// A channel setting sent before any note: a program change or a controller value.
struct ScoreControl {
    enum class Kind { Program, Controller };
    int tick = 0;
    int channel = 0;
    Kind kind = Kind::Controller;
    int number = 0;  // program, or controller number
    int value = 0;   // controller value (unused for a program)
};

// A whole piece in ticks at a constant tempo, ready for the MIDI writer or the renderer.
struct Score {
    std::string title;
    int division = 480;  // ticks per quarter note
    int beatsPerBar = 4;
    int microsecondsPerQuarter = 500000;
    int endTick = 0;     // the piece ends exactly here (a bar line)
    bool loops = false;  // the piece restarts at tick 0 after endTick
    std::vector<ScoreNote> notes;
    std::vector<ScoreControl> controls;

    int TicksPerBar() const { return division * beatsPerBar; }
    double SecondsAt(int tick) const {
        return static_cast<double>(tick) * microsecondsPerQuarter / (1e6 * division);
    }
};

}  // namespace assetgen
