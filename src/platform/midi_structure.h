#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Walks a standard MIDI file before any synthesiser sees it: every chunk inside the file, every
// event inside its track, every track closed by its end-of-track event, and the sequence timed
// through its tempo changes, so that one longer than five minutes is refused at once. False with
// the reason in `error`.
bool CheckMidiStructure(const std::uint8_t* data, std::size_t size, std::string& error);

}  // namespace platform
