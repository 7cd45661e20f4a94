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
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    int* fields[4] = {&input.performanceButton, &input.starCollectionButton, &input.okButton,
                      &input.cancelButton};
    int read = 0;
    for (int* field : fields) {
        std::uint8_t bytes[4];
        if (std::fread(bytes, 4, 1, file) != 1) break;
        *field = GetLe32(bytes);
        ++read;
    }
    std::fclose(file);
    return read == 4;
}
