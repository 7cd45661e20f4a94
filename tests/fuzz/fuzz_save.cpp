// A save slot's file. What the game accepts it must write back byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "progress/save_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    SaveData save;
    if (!DecodeSave(bytes, save)) return 0;
    if (size > kLargestSave || EncodeSave(save) != bytes) std::abort();
    return 0;
}
