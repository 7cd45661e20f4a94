#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/image_codec.h"
#include "platform/types.h"

namespace platform {

enum class PresentResult { Ok, Lost, Failed };
// What the display says when asked whether drawing can go on after a loss.
enum class DeviceState { Ok, Lost, NotReset };

using TextureId = std::uint32_t;  // 0 is never a valid texture

// Draws alpha-blended textured quads in call order onto a 1024 x 768 back buffer.
// A renderer may let a texture's pixels go once the display holds them (a picture is then held
// once); a display reset may then take a texture with it: HoldsTexture tells which, and their
// owners make them again from their files.
class Renderer {
public:
    virtual ~Renderer() = default;

    // A whole image, which the renderer keeps as it is. Returns 0 on failure (no pixels, or
    // not exactly width * height RGBA bytes).
    virtual TextureId CreateTexture(Image&& image) = 0;
    // pixels: width * height RGBA bytes, rows top to bottom, copied.
    TextureId CreateTexture(int width, int height, const std::uint8_t* rgba) {
        if (width <= 0 || height <= 0 || !rgba) return 0;
        Image image;
        image.width = width;
        image.height = height;
        image.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
        return CreateTexture(std::move(image));
    }
    virtual void DestroyTexture(TextureId id) = 0;
    // Whether the texture still draws: false once destroyed or taken by a display reset.
    virtual bool HoldsTexture(TextureId id) const = 0;

    virtual void Clear(Argb colour) = 0;
    virtual bool BeginFrame() = 0;
    // corners: top-left, top-right, bottom-right, bottom-left of the source rectangle after transform.
    // The colour multiplies the texels (alpha too).
    virtual void DrawQuad(TextureId id, const RectI& source, const PointF corners[4], Argb colour) = 0;
    virtual void EndFrame() = 0;
    virtual PresentResult Present() = 0;

    // The frame drawn so far (after EndFrame, before Present), as the back buffer holds it.
    // False when this renderer cannot read its frame back.
    virtual bool ReadFrame(Image& /*out*/) { return false; }

    virtual DeviceState TestDevice() = 0;
    virtual bool Reset() = 0;
};

}  // namespace platform
