#include "input/button_config.h"

#include <cstdint>
#include <cstdio>

#include "input/input_device.h"

namespace {

void PutLe32(std::uint8_t* out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::int32_t GetLe32(const std::uint8_t* in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return static_cast<std::int32_t>(v);
}

}  // namespace

bool SaveButtonConfig(const InputDevice& input, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const int values[4] = {input.performanceButton, input.starCollectionButton, input.okButton,
                           input.cancelButton};
    int written = 0;
    for (int value : values) {
        std::uint8_t bytes[4];
        PutLe32(bytes, value);
        written += static_cast<int>(std::fwrite(bytes, 4, 1, file));
    }
    const bool closed = std::fclose(file) == 0;
    return written == 4 && closed;
}

bool LoadButtonConfig(InputDevice& input, const char* path) {
    ButtonNumbers numbers = {input.performanceButton, input.starCollectionButton, input.okButton,
                             input.cancelButton};
    const int read = ReadButtonFile(path, numbers);
    input.performanceButton = numbers[0];
    input.starCollectionButton = numbers[1];
    input.okButton = numbers[2];
    input.cancelButton = numbers[3];
    return read == 4;
}

int ReadButtonFile(const char* path, ButtonNumbers& numbers) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    int read = 0;
    for (int& number : numbers) {
        std::uint8_t bytes[4];
        if (std::fread(bytes, 4, 1, file) != 1) break;
        number = GetLe32(bytes);
        ++read;
    }
    std::fclose(file);
    return read;
}

bool JoystickButtonBit(const platform::JoystickState& state, int n) {
    if (n < 0 || n >= static_cast<int>(state.buttons.size())) return false;
    return (state.buttons[static_cast<std::size_t>(n)] & 0x80) != 0;
}
