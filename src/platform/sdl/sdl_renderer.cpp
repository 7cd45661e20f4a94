#include "platform/sdl/sdl_renderer.h"

#include <SDL_opengl.h>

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

}  // namespace

SdlRenderer::~SdlRenderer() {
    ReleaseDeviceObjects();
}

void SdlRenderer::ReleaseDeviceObjects() {
    batch_.Drop();
    for (auto& [id, entry] : textures_) entry.texture.reset();
    renderer_.reset();
}

bool SdlRenderer::EnsureRenderer() {
    if (renderer_) return true;
    SDL_Window* window = window_.Handle();
    if (!window) return false;
    // A graphics card when there is one, SDL's software renderer when there is none or the
    // OpenGL found draws on the processor; no wait for the retrace either way.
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
    return true;
}

bool SdlRenderer::Upload(TextureEntry& entry) {
    if (entry.texture) return true;
    if (entry.pixels.rgba.empty() || !EnsureRenderer()) return false;
    entry.texture.reset(CreateRgbaTexture(renderer_.get(), entry.pixels.width, entry.pixels.height,
                                          entry.pixels.rgba.data(), SDL_ScaleModeLinear));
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

void SdlRenderer::Clear(Argb colour) {
    if (!EnsureRenderer()) return;
    batch_.Flush();
    SDL_SetRenderDrawColor(renderer_.get(), static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                           static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 24));
    SDL_RenderClear(renderer_.get());
}

bool SdlRenderer::BeginFrame() {
    return EnsureRenderer();
}

void SdlRenderer::DrawQuad(TextureId id, const RectI& source, const PointF corners[4], Argb colour) {
    if (resetOwed_) return;
    auto found = textures_.find(id);
    if (found == textures_.end() || !Upload(found->second)) return;
    const TextureEntry& entry = found->second;
    if (batching_) {
        batch_.Add(entry.texture.get(), source, corners, colour, entry.width, entry.height);
    } else {
        DrawQuadGeometry(renderer_.get(), entry.texture.get(), source, corners, colour, entry.width, entry.height);
    }
}

void SdlRenderer::DrawRun(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                          const std::vector<int>& indices) {
    if (!renderer_) return;
    SDL_RenderGeometry(renderer_.get(), texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderer::EndFrame() {
    batch_.Flush();
}

void SdlRenderer::SetBatching(bool on) {
    batch_.Flush();
    batching_ = on;
}

PresentResult SdlRenderer::Present() {
    if (!renderer_) return PresentResult::Failed;
    batch_.Flush();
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
