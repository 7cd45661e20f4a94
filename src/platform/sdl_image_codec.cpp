#include "platform/sdl_image_codec.h"

#include <SDL_image.h>

#include <cstring>
#include <thread>

#include "platform/picture_header.h"
#include "platform/png_structure.h"
#include "platform/sdl_handles.h"

namespace platform {
namespace {

// A write-only SDL stream that grows a byte vector, for encoders that write through SDL_RWops.
struct VectorSink {
    std::vector<std::uint8_t>* bytes;
    std::size_t position;
};

VectorSink* SinkOf(SDL_RWops* ops) {
    return static_cast<VectorSink*>(ops->hidden.unknown.data1);
}

Sint64 SinkSize(SDL_RWops* ops) {
    return static_cast<Sint64>(SinkOf(ops)->bytes->size());
}

Sint64 SinkSeek(SDL_RWops* ops, Sint64 offset, int whence) {
    VectorSink* sink = SinkOf(ops);
    Sint64 base = whence == RW_SEEK_SET ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->position)
                                          : static_cast<Sint64>(sink->bytes->size());
    if (base + offset < 0) return -1;
    sink->position = static_cast<std::size_t>(base + offset);
    return base + offset;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t SinkWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    VectorSink* sink = SinkOf(ops);
    const std::size_t n = size * count;
    if (sink->bytes->size() < sink->position + n) sink->bytes->resize(sink->position + n);
    std::memcpy(sink->bytes->data() + sink->position, data, n);
    sink->position += n;
    return count;
}

int SinkClose(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

}  // namespace

bool SurfaceToImage(SDL_Surface* surface, Image& out) {
    const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(surface->h);
    if (SDL_LockSurface(surface) != 0) return false;
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    bool done = false;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32 && static_cast<std::size_t>(surface->pitch) == rowBytes) {
        // What PNG decoding gives most of the time: one copy into the image, nothing else.
        out.rgba.assign(pixels, pixels + bytes);
        done = true;
    } else if (!SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
        out.rgba.resize(bytes);
        done = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, pixels, surface->pitch,
                                 SDL_PIXELFORMAT_RGBA32, out.rgba.data(), static_cast<int>(rowBytes)) == 0;
    }
    SDL_UnlockSurface(surface);
    if (!done) {
        // Palettes and whatever SDL cannot convert in place go through a converted surface.
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba || SDL_LockSurface(rgba.get()) != 0) return false;
        out.rgba.resize(bytes);
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(out.rgba.data() + y * rowBytes,
                        static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
        }
        SDL_UnlockSurface(rgba.get());
    }
    out.width = surface->w;
    out.height = surface->h;
    return true;
}

namespace {

// Everything the decoder is spared: the refusals made before any pixel is decoded.
bool ScreenPicture(const std::uint8_t* data, std::size_t size, PictureFormat& format, std::string& error) {
    if (!data || size == 0) {
        error = "image data is empty";
        return false;
    }
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        error = "image data is too large";
        return false;
    }
    if (LooksLikePng(data, size) && !CheckPngChunks(data, size, error)) return false;
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!source) {
        error = SDL_GetError();
        return false;
    }
    // Only the formats pictures come in; the image library would also take SVG, GIF, XCF and
    // more by their content, none of which a picture file is. TGA carries no signature, so it
    // is taken when nothing else recognised the data.
    format = PictureFormat::Tga;
    if (IMG_isPNG(source)) format = PictureFormat::Png;
    else if (IMG_isBMP(source)) format = PictureFormat::Bmp;
    else if (IMG_isJPG(source)) format = PictureFormat::Jpeg;
    SDL_RWclose(source);
    std::uint32_t width = 0, height = 0;
    if (DeclaredPictureSize(format, data, size, width, height) &&
        (width > kLargestPictureSide || height > kLargestPictureSide)) {
        error = "picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than " +
                std::to_string(kLargestPictureSide) + " x " + std::to_string(kLargestPictureSide);
        return false;
    }
    return (format != PictureFormat::Tga || CheckTgaHeader(data, size, error)) &&
           (format != PictureFormat::Bmp || CheckBmpHeader(data, size, error));
}

bool DecodeWithSdl(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
    PictureFormat format = PictureFormat::Tga;
    if (!ScreenPicture(data, size, format, error)) return false;
    SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!source) {
        error = SDL_GetError();
        return false;
    }
    SurfacePtr surface;
    switch (format) {
        case PictureFormat::Png: surface.reset(IMG_LoadPNG_RW(source)); break;
        case PictureFormat::Bmp: surface.reset(IMG_LoadBMP_RW(source)); break;
        case PictureFormat::Jpeg: surface.reset(IMG_LoadJPG_RW(source)); break;
        case PictureFormat::Tga: surface.reset(IMG_LoadTGA_RW(source)); break;
    }
    SDL_RWclose(source);
    if (!surface) {
        error = IMG_GetError();
        if (error.empty()) error = "not a PNG, BMP, JPEG or TGA picture";
        return false;
    }
    if (surface->w <= 0 || surface->h <= 0) {
        error = "image has no pixels";
        return false;
    }
    if (!SurfaceToImage(surface.get(), out)) {
        error = SDL_GetError();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace

SdlImageCodec::SdlImageCodec() {
    // Loaders start their formats on first use, which is not safe from two threads at once.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

bool SdlImageCodec::Decode(const std::uint8_t* data, std::size_t size, Image& out, std::string& error) {
    const bool decoded = DecodeWithSdl(data, size, out, error);
    // SDL keeps an error buffer for every thread that sets an error and frees it only for the
    // threads it made itself, so a loader thread's goes after each decode.
    if (std::this_thread::get_id() != owner_) SDL_TLSCleanup();
    return decoded;
}

bool SdlImageCodec::Check(const std::uint8_t* data, std::size_t size, std::string& error) {
    PictureFormat format = PictureFormat::Tga;
    const bool passed = ScreenPicture(data, size, format, error);
    if (std::this_thread::get_id() != owner_) SDL_TLSCleanup();
    return passed;
}

bool SdlImageCodec::EncodePng(const Image& image, std::vector<std::uint8_t>& out) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return false;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                          image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) return false;
    VectorSink sink{&out, 0};
    out.clear();
    ops->size = SinkSize;
    ops->seek = SinkSeek;
    ops->read = SinkRead;
    ops->write = SinkWrite;
    ops->close = SinkClose;
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = &sink;
    return IMG_SavePNG_RW(surface.get(), ops, 1) == 0;
}

}  // namespace platform
