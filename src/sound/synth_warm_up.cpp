#include "sound/synth_warm_up.h"

#include <cstdint>
#include <string>

#include "platform/midi_renderer.h"

namespace {

// The smallest whole MIDI file: one track holding only its end.
constexpr std::uint8_t kEmptyTune[] = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
    'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0,
};

}  // namespace

SynthWarmUp::SynthWarmUp(platform::MidiRenderer* midi) {
    if (!midi) return;
    thread_ = std::thread([midi] {
        std::string ignored;
        midi->Check(kEmptyTune, sizeof kEmptyTune, ignored);
    });
}

SynthWarmUp::~SynthWarmUp() {
    if (thread_.joinable()) thread_.join();
}
