// The structure check every MIDI tune passes before the synthesiser sees it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/midi_structure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    platform::CheckMidiStructure(data, size, error);
    return 0;
}
