// An inverted picture file, as every picture of the game is read: inverted back, its PNG
// chunks walked, decoded, colour-keyed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gfx/picture_decoding.h"
#include "platform/sdl_image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::SdlImageCodec codec;
    std::vector<std::uint8_t> bytes(data, data + size);
    const DecodedPicture picture = DecodeSppBytes(&codec, bytes, 0xFF000000u);
    if (picture.result != kOk) return 0;
    const platform::Image& image = picture.image;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        std::abort();  // a picture that says it decoded must hold exactly its pixels
    return 0;
}
