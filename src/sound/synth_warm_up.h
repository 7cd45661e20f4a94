#pragma once
#include <thread>

namespace platform {
class MidiRenderer;
}

// Gets the MIDI synthesiser ready (loading its soundfont takes a good part of the start) on a
// thread of its own while the start goes on with the pictures. The first MIDI tune's load then
// finds it ready, or waits for it, and reports exactly what it would have reported anyway.
class SynthWarmUp {
public:
    explicit SynthWarmUp(platform::MidiRenderer* midi);
    ~SynthWarmUp();
    SynthWarmUp(const SynthWarmUp&) = delete;
    SynthWarmUp& operator=(const SynthWarmUp&) = delete;

private:
    std::thread thread_;
};
