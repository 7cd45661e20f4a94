#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A standard MIDI file played through to PCM at the output's format (44,100 Hz stereo s16).
struct MidiRendering {
    std::vector<std::int16_t> samples;  // left, right interleaved
    // Frames up to the end of the sequence; the frames after it are the notes dying away.
    // A repeat starts again from here.
    std::size_t sequenceFrames = 0;
};

class MidiRenderer {
public:
    virtual ~MidiRenderer() = default;
    // False with a reason for a damaged file or when no synthesiser is available.
    virtual bool Render(const std::uint8_t* data, std::size_t size, MidiRendering& out, std::string& error) = 0;
};

}  // namespace platform
