#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/midi_renderer.h"
#include "platform/midi_structure.h"

// Checks MIDI files exactly as the game's renderer does, then "renders" a short fixed sound
// instead of running the synthesiser (which would take seconds a file), so that the clip and
// mixer paths behind a MIDI tune are exercised too.
class CheckingMidiRenderer : public platform::MidiRenderer {
public:
    bool Check(const std::uint8_t* data, std::size_t size, std::string& error) override {
        return platform::CheckMidiStructure(data, size, error);
    }
    bool Render(const std::uint8_t* data, std::size_t size, platform::MidiSink& sink, std::string& error) override {
        if (!Check(data, size, error)) return false;
        std::vector<std::int16_t> frames(2 * 1024);
        for (std::size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<std::int16_t>(i * 7);
        if (!sink.Append(frames.data(), 1024)) return true;
        sink.SequenceEnded();
        sink.Append(frames.data(), 256);
        return true;
    }
};
