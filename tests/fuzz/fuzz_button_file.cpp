// The button assignment file, checked as the game checks it: a file it takes holds exactly four
// distinct buttons the overlay can hand out, in file order, and each of them reads a joystick.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/button_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    ButtonNumbers numbers = {-7, -7, -7, -7};
    std::string reason;
    const bool taken = ParseButtonFile(bytes, numbers, reason);
    if (!taken) {
        if (reason.empty()) std::abort();
        if (numbers != ButtonNumbers{-7, -7, -7, -7}) std::abort();
        return 0;
    }
    if (size != kButtonFileSize) std::abort();
    platform::JoystickState state;
    state.buttons.fill(0x80);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::uint32_t stored = static_cast<std::uint32_t>(data[4 * i]) | static_cast<std::uint32_t>(data[4 * i + 1]) << 8 |
                                     static_cast<std::uint32_t>(data[4 * i + 2]) << 16 | static_cast<std::uint32_t>(data[4 * i + 3]) << 24;
        if (numbers[i] != static_cast<int>(stored)) std::abort();
        if (numbers[i] < 0 || numbers[i] > kLastAssignableButton) std::abort();
        if (std::count(numbers.begin(), numbers.end(), numbers[i]) != 1) std::abort();
        if (!JoystickButtonBit(state, numbers[i])) std::abort();
    }
    return 0;
}
