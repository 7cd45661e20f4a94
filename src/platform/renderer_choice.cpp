/*
 * Decides between accelerated and software rendering in two steps: FirstRenderer from what is
 * known beforehand, KeepAccelerated from what a renderer reports about itself. A driver that was
 * named settles both.
 */
#include "platform/renderer_choice.h"

#include <cctype>
#include <string>

namespace platform {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

RendererKind FirstRenderer(const DisplayFacts& facts) {
    if (facts.driverNamed) return RendererKind::Accelerated;
    if (facts.softwareGlAsked) return RendererKind::Software;
    // A missing device counts only when the devices could be listed; otherwise acceleration is
    // chosen.
    if (facts.devicesListed && !facts.graphicsDevice) return RendererKind::Software;
    return RendererKind::Accelerated;
}

bool KeepAccelerated(const DisplayFacts& facts, const RendererReport& report) {
    if (facts.driverNamed) return true;
    if (!report.accelerated) return false;
    // Lower case and a substring search match names with details around them, such as a version.
    const std::string name = Lower(report.glRenderer);
    // Mesa's three, Mesa's and Apple's own names for theirs, and Windows' OpenGL 1.1 fallback.
    for (const char* rasteriser :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer", "gdi generic"}) {
        if (name.find(rasteriser) != std::string::npos) return false;
    }
    return true;
}

// Letter case is ignored; other text, "on" included, counts as not set.
bool EnvironmentFlagSet(const char* value) {
    if (!value) return false;
    const std::string flag = Lower(value);
    return flag == "1" || flag == "true" || flag == "yes" || flag == "y";
}

}  // namespace platform
