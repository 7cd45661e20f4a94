#pragma once
#include <thread>

#include "platform/image_codec.h"

struct SDL_Surface;

namespace platform {

// Decodes every format SDL_image knows from memory; writes PNG. Decode may run on several
// threads at once.
class SdlImageCodec : public ImageCodec {
public:
    SdlImageCodec();
    bool Decode(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) override;
    bool Check(const std::uint8_t* data, std::size_t size, std::string& error) override;
    bool EncodePng(const Image& image, std::vector<std::uint8_t>& out) override;

private:
    std::thread::id owner_ = std::this_thread::get_id();
};

// Copies any surface into RGBA bytes (R, G, B, A in memory); false when SDL cannot convert it.
bool SurfaceToImage(SDL_Surface* surface, Image& out);

}  // namespace platform
