#pragma once
#include <map>

#include "platform/image_codec.h"
#include "platform/quad_batch.h"
#include "platform/renderer.h"
#include "platform/sdl/sdl_event_sink.h"
#include "platform/sdl_handles.h"

namespace platform {

class SdlWindow;

// Quads through SDL's 2D renderer on the game's window, the 1024 x 768 back buffer scaled to
// the window with its shape kept. A texture's pixels are let go once SDL holds them, so every
// picture is held once; a reset of the display rebuilds the renderer, and the textures it took
// are made again by their owners. Consecutive quads on one texture go to SDL as one geometry call.
//
// A renderer that draws on the processor draws the frame at 1024 x 768 into a texture in the
// window's pixel format and stretches it to the window once, at EndFrame: scaling every quad
// as it is drawn cost most of the frame there. Pictures are held in the window's layout, and
// one without a transparent pixel drawn untinted at its own size is copied without blending.
// A graphics card draws every quad straight into the window.
class SdlRenderer : public Renderer, public SdlEventSink, private QuadBatch::Sink {
public:
    explicit SdlRenderer(SdlWindow& window) : window_(window) {}
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    using Renderer::CreateTexture;
    TextureId CreateTexture(Image&& image) override;
    void DestroyTexture(TextureId id) override;
    bool HoldsTexture(TextureId id) const override { return textures_.count(id) != 0; }

    void Clear(Argb colour) override;
    bool BeginFrame() override;
    void DrawQuad(TextureId id, const RectI& source, const PointF corners[4], Argb colour) override;
    void EndFrame() override;
    // Lost once after each display reset, until Reset rebuilds what the reset took away.
    PresentResult Present() override;
    // The picture as shown: 1024 x 768, or the scaled picture on a larger screen.
    bool ReadFrame(Image& out) override;

    // Lost while the window cannot be seen; NotReset once it can and a reset is owed.
    DeviceState TestDevice() override;
    bool Reset() override;

    void OnEvent(const SDL_Event& event) override;
    void OnWindowDestroyed() override;

    // On by default; off sends every quad as its own call (kept to measure what batching saves).
    void SetBatching(bool on);

private:
    struct TextureEntry {
        Image pixels;  // only until the texture is uploaded
        int width = 0;
        int height = 0;
        TexturePtr texture;
        bool opaque = false;  // no pixel with alpha below 255
    };

    void DrawRun(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                 const std::vector<int>& indices) override;
    bool EnsureRenderer();
    bool Upload(TextureEntry& entry);
    void ReleaseDeviceObjects();
    // Points the drawing at the frame texture, when there is one.
    void DrawIntoFrameTexture();
    // Stretches the frame texture over the window, once drawing into it is done.
    void ShowFrameTexture();

    SdlWindow& window_;
    RendererPtr renderer_;
    std::map<TextureId, TextureEntry> textures_;
    TextureId nextTexture_ = 1;
    bool resetOwed_ = false;
    bool lostSincePresent_ = false;
    bool batching_ = true;
    // Set once the machine proved to have no graphics card worth using; kept across resets.
    bool softwareChosen_ = false;
    // The renderer made draws on the processor.
    bool onProcessor_ = false;
    // The window's pixel format: opaque pictures there copy into the frame texture unconverted.
    Uint32 windowFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    // The others are held in the same layout with alpha, which SDL blends fastest.
    Uint32 alphaFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    // The frame at the game's size, for a renderer on the processor; null draws into the window.
    TexturePtr frameTexture_;
    bool drawingIntoFrame_ = false;
    Argb clearColour_ = 0xFF000000u;
    // The window size and colour the bars beside the stretched frame were last painted for.
    int barsWidth_ = 0;
    int barsHeight_ = 0;
    Argb barsColour_ = 0;
    QuadBatch batch_{*this};
};

}  // namespace platform
