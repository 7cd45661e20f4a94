#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Receives a MIDI file's sound as it is made, in the output's format (44,100 Hz stereo s16).
class MidiSink {
public:
    virtual ~MidiSink() = default;
    // Left/right interleaved frames; false stops the rendering.
    virtual bool Append(const std::int16_t* samples, std::size_t frames) = 0;
    // The sequence ended after the frames appended so far; what follows is notes dying away.
    virtual void SequenceEnded() = 0;
};

// Plays standard MIDI files through to PCM. Rendering takes a while (a tune is made several
// times faster than it plays), so callers may render on a thread of their own.
class MidiRenderer {
public:
    virtual ~MidiRenderer() = default;
    // Quick: false with a reason when the file is damaged or no synthesiser is available.
    virtual bool Check(const std::uint8_t* data, std::size_t size, std::string& error) = 0;
    // Plays the whole file into `sink`; false with a reason when it cannot. Safe to call from
    // several threads.
    virtual bool Render(const std::uint8_t* data, std::size_t size, MidiSink& sink, std::string& error) = 0;
};

}  // namespace platform
