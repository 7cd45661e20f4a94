#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

enum class PictureFormat { Png, Bmp, Jpeg, Tga };

// The largest side a picture may have. The game's largest pictures are 2048 pixels a side; a
// damaged header may declare up to 65535 × 65535 (17 GB of pixels), which the image library
// would try to allocate before finding the data short.
constexpr std::uint32_t kLargestPictureSide = 8192;

// The width and height a picture's header declares, read without decoding; false when the
// header is too short or damaged to say (the decoder then refuses it on its own).
bool DeclaredPictureSize(PictureFormat format, const std::uint8_t* data, std::size_t size, std::uint32_t& width,
                         std::uint32_t& height);

}  // namespace platform
