/*
 * Keeps the joystick assignments in a 16-byte file and brings them back. Saving packs four numbers
 * in a fixed order; loading reads the bytes, has them checked as a whole, and only then copies
 * them into the InputDevice. A failed load other than a missing file ends in the defaults with a
 * reason, so the device is not left with half of a file's values.
 */
#include "input/button_config.h"

#include <algorithm>

#include "input/input_device.h"

namespace {

// Shifting the unsigned copy makes the byte order independent of the machine: 11 becomes 0B 00 00
// 00.
void PutLe32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The caller must supply four readable bytes. FF FF FF FF comes back as -1, which the range check
// then refuses.
std::int32_t GetLe32(const std::uint8_t* in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

// The index order is the file's order and must match the list in SaveButtonConfig; spareButton is
// not stored and keeps its value.
void Assign(InputDevice& input, const ButtonNumbers& numbers) {
    input.performanceButton = numbers[0];
    input.starCollectionButton = numbers[1];
    input.okButton = numbers[2];
    input.cancelButton = numbers[3];
}

ButtonFileLoad WithDefaults(InputDevice& input, ButtonFileLoad load, ButtonFileLoad::Status status) {
    Assign(input, kDefaultButtons);
    load.status = status;
    return load;
}

}  // namespace

platform::FileWrite SaveButtonConfig(const InputDevice& input, platform::Files& files, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    for (int value : {input.performanceButton, input.starCollectionButton, input.okButton, input.cancelButton})
        PutLe32(bytes, value);
    return files.ReplaceWhole(path, bytes);
}

bool ParseButtonFile(const std::vector<std::uint8_t>& bytes, ButtonNumbers& numbers, std::string& reason) {
    if (bytes.size() != kButtonFileSize) {
        reason = "it holds " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(kButtonFileSize);
        return false;
    }
    ButtonNumbers read;
    for (std::size_t i = 0; i < read.size(); ++i) {
        read[i] = GetLe32(bytes.data() + 4 * i);
        if (read[i] < 0 || read[i] > kLastAssignableButton) {
            reason = "button " + std::to_string(read[i]) + " is not one of 0 to " + std::to_string(kLastAssignableButton);
            return false;
        }
    }
    // A copy is sorted because the position says which action a number belongs to: 3 1 3 4 sorts
    // to 1 3 3 4, where the neighbouring threes show the clash.
    ButtonNumbers sorted = read;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        reason = "two actions share one button";
        return false;
    }
    numbers = read;
    return true;
}

ButtonFileLoad LoadButtonConfig(InputDevice& input, platform::Files& files, const std::string& path) {
    ButtonFileLoad load;
    std::vector<std::uint8_t> bytes;
    // One byte more than the file, so that a longer one is seen as too long.
    switch (files.ReadSmallFile(path, kButtonFileSize + 1, bytes)) {
    case platform::SmallFileRead::Missing:
        // Status is still Missing from its initialiser, and the device is untouched.
        return load;
    case platform::SmallFileRead::NotRegularFile:
        load.reason = "it is not a regular file";
        return WithDefaults(input, load, ButtonFileLoad::Status::Unreadable);
    case platform::SmallFileRead::Failed:
        load.reason = "it cannot be read";
        return WithDefaults(input, load, ButtonFileLoad::Status::Unreadable);
    case platform::SmallFileRead::Read: {
        // Caught before parsing so that 17 bytes give Unreadable, while 12 bytes go on to the
        // parser and give Refused.
        if (bytes.size() > kButtonFileSize) {
            load.reason = "it is longer than " + std::to_string(kButtonFileSize) + " bytes";
            return WithDefaults(input, load, ButtonFileLoad::Status::Unreadable);
        }
        ButtonNumbers numbers;
        if (ParseButtonFile(bytes, numbers, load.reason)) {
            Assign(input, numbers);
            load.status = ButtonFileLoad::Status::Loaded;
            return load;
        }
        break;
    }
    }
    return WithDefaults(input, load, ButtonFileLoad::Status::Refused);
}

bool JoystickButtonBit(const platform::JoystickState& state, int n) {
    if (n < 0 || n >= static_cast<int>(state.buttons.size())) return false;
    // The high bit of a button's byte means held.
    return (state.buttons[static_cast<std::size_t>(n)] & 0x80) != 0;
}
