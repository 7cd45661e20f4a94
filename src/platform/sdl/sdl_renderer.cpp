#include "platform/sdl/sdl_renderer.h"

#include <SDL_opengl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/quad_geometry.h"
#include "platform/renderer_choice.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

bool AnyGraphicsDeviceNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", error);
}

DisplayFacts ReadDisplayFacts() {
    DisplayFacts facts;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    facts.driverNamed = driver && *driver;
    facts.softwareGlAsked = EnvironmentFlagSet(std::getenv("LIBGL_ALWAYS_SOFTWARE"));
#ifdef __linux__
    facts.devicesListed = true;
    facts.graphicsDevice = AnyGraphicsDeviceNode();
#endif
    return facts;
}

// The OpenGL renderer string of an OpenGL-based SDL renderer just made (its context is the
// current one); empty for any other kind.
std::string GlRendererName(const SDL_RendererInfo& info) {
    if (!info.name || std::string(info.name).rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool Opaque(const Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 0xFF) return false;
    }
    return true;
}

bool Whole(float value) { return std::floor(value) == value; }

// The quad covers its source at its own size, upright and on whole pixels: a copy draws it the
// same as the triangles would.
bool CopiesUnscaled(const RectI& source, const PointF corners[4]) {
    const float left = corners[0].x, top = corners[0].y;
    const float right = corners[2].x, bottom = corners[2].y;
    return Whole(left) && Whole(top) && corners[1].x == right && corners[1].y == top && corners[3].x == left &&
           corners[3].y == bottom && right - left == static_cast<float>(source.right - source.left) &&
           bottom - top == static_cast<float>(source.bottom - source.top) && source.right > source.left &&
           source.bottom > source.top;
}

bool ListsFormat(const SDL_RendererInfo& info, Uint32 format) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == format) return true;
    }
    return false;
}

// The format with alpha that keeps the colours where the window's format has them (ARGB8888
// for XRGB8888): SDL's fast blending loops only serve pictures laid out like the frame.
Uint32 AlphaFormatLike(Uint32 format) {
    int bits = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
    if (SDL_BYTESPERPIXEL(format) != 4 ||
        !SDL_PixelFormatEnumToMasks(format, &bits, &red, &green, &blue, &alpha)) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    if (alpha == 0) alpha = ~(red | green | blue);
    return SDL_MasksToPixelFormatEnum(32, red, green, blue, alpha);
}

// A picture in the given format: the frame's own for an opaque one, so that copying it is a
// plain copy of rows. Converted straight into the texture's own pixels (a software renderer's
// streaming texture is its surface): a passing copy of every large picture would leave the
// memory allocator holding megabytes it no longer needs.
SDL_Texture* CreateConvertedTexture(SDL_Renderer* renderer, const Image& image, Uint32 format) {
    TexturePtr texture(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, image.width, image.height));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    const int converted = SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                                            image.width * 4, format, pixels, pitch);
    SDL_UnlockTexture(texture.get());
    if (converted != 0) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture.release();
}

}  // namespace

SdlRenderer::~SdlRenderer() {
    ReleaseDeviceObjects();
}

void SdlRenderer::ReleaseDeviceObjects() {
    batch_.Drop();
    for (auto& [id, entry] : textures_) entry.texture.reset();
    frameTexture_.reset();
    drawingIntoFrame_ = false;
    barsWidth_ = barsHeight_ = 0;
    renderer_.reset();
}

bool SdlRenderer::EnsureRenderer() {
    if (renderer_) return true;
    SDL_Window* window = window_.Handle();
    if (!window) return false;
    // A graphics card when there is one, SDL's software renderer when there is none or the
    // OpenGL found draws on the processor.
    const DisplayFacts facts = ReadDisplayFacts();
    if (!softwareChosen_ && FirstRenderer(facts) == RendererKind::Software) softwareChosen_ = true;
    if (!softwareChosen_) {
        renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
        SDL_RendererInfo info{};
        if (renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
            const std::string gl = GlRendererName(info);
            if (!KeepAccelerated(facts, {(info.flags & SDL_RENDERER_ACCELERATED) != 0, gl})) {
                renderer_.reset();
                softwareChosen_ = true;
            }
        }
    }
    if (!renderer_) {
        // The software renderer's picture goes straight to the window, not through an OpenGL
        // texture as SDL would otherwise arrange (SDL_FRAMEBUFFER_ACCELERATION still rules).
        if (softwareChosen_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) return false;
    SDL_RenderSetLogicalSize(renderer_.get(), window_.Width(), window_.Height());
    SDL_RendererInfo info{};
    onProcessor_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A graphics card presents at the display's retrace, so no picture is torn; the game's steps
    // keep to the clock whatever the wait. Drawn on the processor the present stays unpaced.
    if (!onProcessor_) SDL_RenderSetVSync(renderer_.get(), 1);
    windowFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    alphaFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    if (onProcessor_) {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (ListsFormat(info, format)) {
            frameTexture_.reset(SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_TARGET, window_.Width(),
                                                  window_.Height()));
        }
        if (frameTexture_) {
            windowFormat_ = format;
            alphaFormat_ = AlphaFormatLike(format);
            if (!ListsFormat(info, alphaFormat_)) alphaFormat_ = SDL_PIXELFORMAT_UNKNOWN;
            SDL_SetTextureBlendMode(frameTexture_.get(), SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(frameTexture_.get(), SDL_ScaleModeLinear);
        }
    }
    return true;
}

bool SdlRenderer::Upload(TextureEntry& entry) {
    if (entry.texture) return true;
    if (entry.pixels.rgba.empty() || !EnsureRenderer()) return false;
    const Uint32 format = entry.opaque ? windowFormat_ : alphaFormat_;
    if (format != SDL_PIXELFORMAT_UNKNOWN)
        entry.texture.reset(CreateConvertedTexture(renderer_.get(), entry.pixels, format));
    if (!entry.texture) {
        entry.texture.reset(CreateRgbaTexture(renderer_.get(), entry.pixels.width, entry.pixels.height,
                                              entry.pixels.rgba.data(), SDL_ScaleModeLinear));
    }
    if (!entry.texture) return false;
    entry.pixels = Image{};
    return true;
}

TextureId SdlRenderer::CreateTexture(Image&& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return 0;
    }
    TextureEntry entry;
    entry.width = image.width;
    entry.height = image.height;
    entry.pixels = std::move(image);
    entry.opaque = Opaque(entry.pixels);
    // While a reset is owed the upload waits for the new renderer.
    if (!resetOwed_ && !Upload(entry)) return 0;
    const TextureId id = nextTexture_++;
    textures_.emplace(id, std::move(entry));
    return id;
}

void SdlRenderer::DestroyTexture(TextureId id) {
    auto found = textures_.find(id);
    if (found == textures_.end()) return;
    // Quads already drawn with it still belong to this frame.
    if (batch_.Holds(found->second.texture.get())) batch_.Flush();
    textures_.erase(found);
}

void SdlRenderer::DrawIntoFrameTexture() {
    if (!frameTexture_ || drawingIntoFrame_ || resetOwed_) return;
    batch_.Flush();
    drawingIntoFrame_ = SDL_SetRenderTarget(renderer_.get(), frameTexture_.get()) == 0;
}

void SdlRenderer::ShowFrameTexture() {
    if (!drawingIntoFrame_) return;
    batch_.Flush();
    drawingIntoFrame_ = false;
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    // The bars beside the picture, where the window's shape differs from the game's. The
    // window's picture keeps them from frame to frame, so they are painted only when it is made
    // again at another size or the colour changes.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    if (width != barsWidth_ || height != barsHeight_ || clearColour_ != barsColour_) {
        SDL_SetRenderDrawColor(renderer_.get(), static_cast<Uint8>(clearColour_ >> 16),
                               static_cast<Uint8>(clearColour_ >> 8), static_cast<Uint8>(clearColour_),
                               static_cast<Uint8>(clearColour_ >> 24));
        SDL_RenderClear(renderer_.get());
        barsWidth_ = width;
        barsHeight_ = height;
        barsColour_ = clearColour_;
    }
    // The logical size places and scales the picture.
    SDL_RenderCopy(renderer_.get(), frameTexture_.get(), nullptr, nullptr);
}

void SdlRenderer::Clear(Argb colour) {
    if (!EnsureRenderer()) return;
    batch_.Flush();
    DrawIntoFrameTexture();
    clearColour_ = colour;
    SDL_SetRenderDrawColor(renderer_.get(), static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                           static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 24));
    SDL_RenderClear(renderer_.get());
}

bool SdlRenderer::BeginFrame() {
    if (!EnsureRenderer()) return false;
    DrawIntoFrameTexture();
    return true;
}

void SdlRenderer::DrawQuad(TextureId id, const RectI& source, const PointF corners[4], Argb colour) {
    if (resetOwed_) return;
    auto found = textures_.find(id);
    if (found == textures_.end() || !Upload(found->second)) return;
    const TextureEntry& entry = found->second;
    if (onProcessor_ && entry.opaque && colour == 0xFFFFFFFFu && CopiesUnscaled(source, corners)) {
        // Blending a pixel that covers everything under it only costs time.
        batch_.Flush();
        const SDL_Rect from{source.left, source.top, source.right - source.left, source.bottom - source.top};
        const SDL_Rect to{static_cast<int>(corners[0].x), static_cast<int>(corners[0].y), from.w, from.h};
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_NONE);
        // SDL's software renderer draws an upright tinted quad as a copy and leaves the tint on
        // the texture (a fade's grey would stay on the picture after the fade).
        SDL_SetTextureColorMod(entry.texture.get(), 0xFF, 0xFF, 0xFF);
        SDL_SetTextureAlphaMod(entry.texture.get(), 0xFF);
        SDL_RenderCopy(renderer_.get(), entry.texture.get(), &from, &to);
        return;
    }
    if (batching_) {
        batch_.Add(entry.texture.get(), source, corners, colour, entry.width, entry.height);
    } else {
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        DrawQuadGeometry(renderer_.get(), entry.texture.get(), source, corners, colour, entry.width, entry.height);
    }
}

void SdlRenderer::DrawRun(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                          const std::vector<int>& indices) {
    if (!renderer_) return;
    // An opaque picture may have been copied unblended earlier in the frame.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_.get(), texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::EndFrame() {
    batch_.Flush();
    ShowFrameTexture();
}

void SdlRenderer::SetBatching(bool on) {
    batch_.Flush();
    batching_ = on;
}

PresentResult SdlRenderer::Present() {
    if (!renderer_) return PresentResult::Failed;
    batch_.Flush();
    ShowFrameTexture();
    SDL_RenderPresent(renderer_.get());
    if (lostSincePresent_) {
        lostSincePresent_ = false;
        return PresentResult::Lost;
    }
    return PresentResult::Ok;
}

bool SdlRenderer::ReadFrame(Image& out) {
    if (!renderer_ || resetOwed_) return false;
    batch_.Flush();
    ShowFrameTexture();
    SDL_Rect logical;
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetViewport(renderer_.get(), &logical);
    SDL_RenderGetScale(renderer_.get(), &scaleX, &scaleY);
    // The read covers the viewport in the output's own pixels.
    const int width = static_cast<int>(logical.w * scaleX);
    const int height = static_cast<int>(logical.h * scaleY);
    if (width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0)
        return false;
    out.width = width;
    out.height = height;
    out.rgba = std::move(rgba);
    return true;
}

DeviceState SdlRenderer::TestDevice() {
    if (window_.Concealed()) return DeviceState::Lost;
    return resetOwed_ ? DeviceState::NotReset : DeviceState::Ok;
}

bool SdlRenderer::Reset() {
    ReleaseDeviceObjects();
    if (!EnsureRenderer()) return false;
    // Textures already uploaded went with the old renderer: their owners make them again.
    std::erase_if(textures_, [](const auto& item) { return item.second.pixels.rgba.empty(); });
    for (auto& [id, entry] : textures_) {
        if (!Upload(entry)) return false;
    }
    resetOwed_ = false;
    return true;
}

void SdlRenderer::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        resetOwed_ = true;
        lostSincePresent_ = true;
    }
}

void SdlRenderer::OnWindowDestroyed() {
    ReleaseDeviceObjects();
}

}  // namespace platform
