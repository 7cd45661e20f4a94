#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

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

// Whether a TGA's header is one the image library reads soundly: a known image type, colour map
// and pixel depth, and enough bytes after the header for the pixels it declares (uncompressed)
// or for the fewest run-length packets that could make them. The library takes a file cut short
// as whole, and some damaged headers made it allocate a hundred megabytes for 21 bytes. False
// with a reason.
bool CheckTgaHeader(const std::uint8_t* data, std::size_t size, std::string& error);

// The same for a BMP: a known header size, one plane, a known bit depth and compression, the
// pixels starting inside the file and, uncompressed, all of their rows there. A 68-byte BMP
// claiming 32,252 bits a pixel kept the library busy half a second and 350 MB.
bool CheckBmpHeader(const std::uint8_t* data, std::size_t size, std::string& error);

}  // namespace platform
