/*
 * Stores textures as plain images and frames as lists of quads, and uses SDL's software renderer
 * only when a picture is asked for. DrawQuad adds to the pending frame, which Present either makes
 * the presented one or discards. Quads hold texture ids, not pixels, so textures are looked up at
 * rasterizing time and a picture shows them as they are at that moment.
 */
#include "platform/headless/display_list_renderer.h"

#include <cstring>

#include "platform/quad_geometry.h"
#include "platform/sdl_handles.h"
#include "platform/sdl_image_codec.h"

namespace platform {
namespace {

constexpr int kBackBufferWidth = 1024;
constexpr int kBackBufferHeight = 768;

}  // namespace

TextureId DisplayListRenderer::CreateTexture(Image&& image) {
    // The buffer must match the size exactly, since rasterizing later uploads it by width and
    // height alone: a 2 x 2 image needs 16 bytes. Valid ids start at 1, which leaves 0 to mean
    // failure.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return 0;
    }
    const TextureId id = nextTexture_++;
    textures_.emplace(id, std::move(image));
    return id;
}

void DisplayListRenderer::DestroyTexture(TextureId id) {
    textures_.erase(id);
}

void DisplayListRenderer::DrawQuad(TextureId id, const RectI& source, const PointF corners[4], Argb colour) {
    pending_.quads.push_back(Quad{id, source, {corners[0], corners[1], corners[2], corners[3]}, colour});
}

PresentResult DisplayListRenderer::Present() {
    if (presentResult_ == PresentResult::Ok) {
        presented_ = std::move(pending_);
        ++presentedFrames_;
    }
    // The next frame starts empty with an opaque black clear colour, whether or not this one was
    // accepted.
    pending_ = Frame{};
    return presentResult_;
}

bool DisplayListRenderer::Reset() {
    ++resetCount_;
    // Ids go on counting after a drop, so a quad recorded earlier cannot pick up a newer texture.
    if (resetResult_ && resetDropsTextures_) textures_.clear();
    return resetResult_;
}

const Image* DisplayListRenderer::TexturePixels(TextureId id) const {
    auto found = textures_.find(id);
    return found == textures_.end() ? nullptr : &found->second;
}

bool DisplayListRenderer::Rasterize(Image& out) const {
    return RasterizeFrame(presented_, out);
}

bool DisplayListRenderer::RasterizeFrame(const Frame& frame, Image& out) const {
    // The order of declaration matters: destruction runs backwards, textures first, then the
    // renderer, then the surface it draws on.
    SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, kBackBufferWidth, kBackBufferHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) return false;
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer) return false;

    const Argb clear = frame.clearColour;
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer.get(), static_cast<Uint8>(clear >> 16), static_cast<Uint8>(clear >> 8),
                           static_cast<Uint8>(clear), static_cast<Uint8>(clear >> 24));
    SDL_RenderClear(renderer.get());

    // Textures of this frame only, each uploaded once; a quad whose texture is gone draws nothing.
    // Nearest texels keep pictures exact where a quad is upright, as the software renderer's
    // turned and sheared quads always sample.
    std::map<TextureId, TexturePtr> uploaded;
    for (const Quad& quad : frame.quads) {
        const Image* pixels = TexturePixels(quad.texture);
        if (!pixels) continue;
        auto& texture = uploaded[quad.texture];
        if (!texture) {
            texture.reset(CreateRgbaTexture(renderer.get(), pixels->width, pixels->height, pixels->rgba.data(), SDL_ScaleModeNearest));
            if (!texture) return false;
        }
        DrawQuadGeometry(renderer.get(), texture.get(), quad.source, quad.corners.data(), quad.colour, pixels->width,
                         pixels->height);
    }
    // SDL may still hold queued draw commands; they must reach the surface before its pixels are
    // read.
    SDL_RenderFlush(renderer.get());
    return SurfaceToImage(target.get(), out);
}

}  // namespace platform
