#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/input_sources.h"

class InputDevice;

// The joystick button assignment file: four little-endian 32-bit button numbers
// (Performance, Star Collection, OK, Cancel), 16 bytes, not inverted.
constexpr const char* kButtonConfigFile = "ipt.ipt";
constexpr std::size_t kButtonFileSize = 16;
// The buttons the configuration overlay hands out, and so all a file the game wrote can hold.
constexpr int kLastAssignableButton = 11;

using ButtonNumbers = std::array<int, 4>;
// Performance 0, Star Collection 1, OK 3, Cancel 4.
constexpr ButtonNumbers kDefaultButtons = {0, 1, 3, 4};

// Written through Files::ReplaceWhole, so a failed or interrupted write leaves the old file whole;
// the result says why it failed.
platform::FileWrite SaveButtonConfig(const InputDevice& input, platform::Files& files, const std::string& path);

struct ButtonFileLoad {
    // Refused: read whole, but not a button file the game takes. Unreadable: there, but not
    // read whole (it cannot be read, is not a regular file, or is longer than a button file),
    // so the game cannot know what it holds and must never write over it.
    enum class Status { Loaded, Missing, Refused, Unreadable };
    Status status = Status::Missing;
    std::string reason;  // why a file was refused or not read, for the player
};
// A missing file keeps the assignments as they are. A file that is not 16 bytes of four distinct
// buttons 0..11 is refused whole and the defaults are taken: a damaged file could otherwise make
// one button both OK and Cancel, so that the title's OK quits the game. One that cannot be read
// whole takes the defaults too.
ButtonFileLoad LoadButtonConfig(InputDevice& input, platform::Files& files, const std::string& path);

// The check on its own: true and `numbers` filled for a file the game would take; otherwise
// `reason` says why and `numbers` is not touched.
bool ParseButtonFile(const std::vector<std::uint8_t>& bytes, ButtonNumbers& numbers, std::string& reason);

// Whether joystick button `n` is held; a number outside the joystick's buttons is never held.
bool JoystickButtonBit(const platform::JoystickState& state, int n);
