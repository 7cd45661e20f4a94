// The button assignment file, read as the game reads it, and its numbers used to read a
// joystick with every button held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "input/button_config.h"

namespace {

const std::string path = "/tmp/tessaloon-fuzz-buttons-" + std::to_string(getpid()) + ".ipt";

void RemoveFile() { std::remove(path.c_str()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(RemoveFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    ButtonNumbers numbers = {0, 1, 3, 4};
    const int read = ReadButtonFile(path.c_str(), numbers);
    const int whole = static_cast<int>(size / 4 < 4 ? size / 4 : 4);
    if (read != whole) std::abort();

    platform::JoystickState state;
    state.buttons.fill(0x80);
    for (int i = 0; i < read; ++i) {
        const std::uint32_t stored = static_cast<std::uint32_t>(data[4 * i]) | static_cast<std::uint32_t>(data[4 * i + 1]) << 8 |
                                     static_cast<std::uint32_t>(data[4 * i + 2]) << 16 | static_cast<std::uint32_t>(data[4 * i + 3]) << 24;
        if (numbers[static_cast<std::size_t>(i)] != static_cast<int>(stored)) std::abort();
        const int n = numbers[static_cast<std::size_t>(i)];
        if (JoystickButtonBit(state, n) != (n >= 0 && n < 32)) std::abort();
    }
    return 0;
}
