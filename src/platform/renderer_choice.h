#pragma once
#include <string_view>

namespace platform {

// What the machine says about its graphics before any renderer is made.
struct DisplayFacts {
    bool driverNamed = false;        // SDL_RENDER_DRIVER names a renderer: that choice stands
    bool softwareGlAsked = false;    // LIBGL_ALWAYS_SOFTWARE asks OpenGL to draw on the processor
    bool devicesListed = false;      // the system lists its graphics devices as nodes (Linux: /dev/dri)
    bool graphicsDevice = false;     // one of those nodes exists
};

// What an accelerated renderer says about itself once made.
struct RendererReport {
    bool accelerated = false;        // SDL_RendererInfo flags hold SDL_RENDERER_ACCELERATED
    std::string_view glRenderer;     // the OpenGL GL_RENDERER string; empty when not OpenGL
};

enum class RendererKind { Accelerated, Software };

// The renderer to try first. Without a graphics device every OpenGL draws on the processor,
// far slower than SDL's own software renderer, and making one costs a long wait at start.
RendererKind FirstRenderer(const DisplayFacts& facts);

// Whether to keep an accelerated renderer once made: not when it rasterises on the processor
// after all (Mesa's llvmpipe, softpipe or swrast and the like), unless SDL_RENDER_DRIVER asked
// for it.
bool KeepAccelerated(const DisplayFacts& facts, const RendererReport& report);

// Whether a Mesa value such as LIBGL_ALWAYS_SOFTWARE's is set to true ("1", "true", "yes").
bool EnvironmentFlagSet(const char* value);

}  // namespace platform
