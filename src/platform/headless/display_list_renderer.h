#pragma once
#include <array>
#include <map>
#include <vector>

#include "platform/image_codec.h"
#include "platform/renderer.h"

namespace platform {

// A renderer that draws nothing while the game runs: it records every quad of a frame and
// turns the last presented frame into pixels only when asked, with no display needed.
class DisplayListRenderer : public Renderer {
public:
    struct Quad {
        TextureId texture = 0;
        RectI source;
        std::array<PointF, 4> corners;
        Argb colour = 0;
    };
    struct Frame {
        Argb clearColour = 0xFF000000;
        std::vector<Quad> quads;
    };

    using Renderer::CreateTexture;
    TextureId CreateTexture(Image&& image) override;
    void DestroyTexture(TextureId id) override;
    bool HoldsTexture(TextureId id) const override { return textures_.count(id) != 0; }

    void Clear(Argb colour) override { pending_.clearColour = colour; }
    bool BeginFrame() override { return beginResult_; }
    void DrawQuad(TextureId id, const RectI& source, const PointF corners[4], Argb colour) override;
    void EndFrame() override {}
    // Only a frame presented with Ok becomes the last presented frame.
    PresentResult Present() override;

    DeviceState TestDevice() override { return deviceState_; }
    bool Reset() override;

    // Renders the last presented frame (clear colour, then the quads in order) at 1024 x 768.
    bool Rasterize(Image& out) const;
    // Renders the frame being drawn, the same way.
    bool ReadFrame(Image& out) override { return RasterizeFrame(pending_, out); }

    const Frame& LastFrame() const { return presented_; }
    int PresentedFrames() const { return presentedFrames_; }
    const Image* TexturePixels(TextureId id) const;
    std::size_t TextureCount() const { return textures_.size(); }

    // What the next calls report, until changed.
    void SetPresentResult(PresentResult result) { presentResult_ = result; }
    void SetDeviceState(DeviceState state) { deviceState_ = state; }
    void SetResetResult(bool ok) { resetResult_ = ok; }
    void SetBeginResult(bool ok) { beginResult_ = ok; }
    // A successful reset takes every texture with it, as a display that keeps no copies does.
    void SetResetDropsTextures(bool drops) { resetDropsTextures_ = drops; }
    int ResetCount() const { return resetCount_; }

private:
    bool RasterizeFrame(const Frame& frame, Image& out) const;

    std::map<TextureId, Image> textures_;
    TextureId nextTexture_ = 1;
    Frame pending_;
    Frame presented_;
    int presentedFrames_ = 0;
    PresentResult presentResult_ = PresentResult::Ok;
    DeviceState deviceState_ = DeviceState::Ok;
    bool resetResult_ = true;
    bool beginResult_ = true;
    bool resetDropsTextures_ = false;
    int resetCount_ = 0;
};

}  // namespace platform
