#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// True when data starts with the PNG signature.
bool LooksLikePng(const std::uint8_t* data, std::size_t size);

// Walks the chunks of a PNG held in memory: every chunk (length, type, data, CRC) must lie
// whole inside the data, and the chunks must reach IEND. The image decoder underneath takes a
// short read as more data, so a file whose chunk runs past its end would keep it reading stale
// bytes for ever; such files are refused here, before decoding. False with a reason.
bool CheckPngChunks(const std::uint8_t* data, std::size_t size, std::string& error);

}  // namespace platform
