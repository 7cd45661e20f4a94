/*
 * Tables of cases for three decisions: which kind of renderer to try first, whether an accelerated
 * one is kept, and whether an environment value counts as set. Each test walks its table and hands
 * plain values to one free function, so a new rule is covered by adding a row.
 */
#include <gtest/gtest.h>

#include "platform/renderer_choice.h"

namespace {

using platform::DisplayFacts;
using platform::RendererKind;
using platform::RendererReport;

struct FirstCase {
    const char* what;
    DisplayFacts facts;
    RendererKind expected;
};

// The rows fix an order of precedence: a named driver beats a request for software OpenGL, which
// beats the presence of a graphics device. A missing device counts only where device nodes are
// listed at all, so the first row stays accelerated.
TEST(RendererChoiceTest, SoftwareFirstOnlyWhenNoGraphicsDeviceCanHelp) {
    // driverNamed, softwareGlAsked, devicesListed, graphicsDevice
    const FirstCase cases[] = {
        {"a system that lists no device nodes", {false, false, false, false}, RendererKind::Accelerated},
        {"a graphics device node", {false, false, true, true}, RendererKind::Accelerated},
        {"no graphics device node", {false, false, true, false}, RendererKind::Software},
        {"no device, but SDL_RENDER_DRIVER set", {true, false, true, false}, RendererKind::Accelerated},
        {"a device, but software OpenGL asked for", {false, true, true, true}, RendererKind::Software},
        {"software OpenGL asked, SDL_RENDER_DRIVER set", {true, true, true, true}, RendererKind::Accelerated},
    };
    for (const FirstCase& c : cases) EXPECT_EQ(platform::FirstRenderer(c.facts), c.expected) << c.what;
}

struct KeepCase {
    bool driverNamed;
    bool accelerated;
    const char* glRenderer;
    bool keep;
};

// Matching has to ignore letter case, as the two llvmpipe rows show, and cannot look for LLVM
// alone: the Radeon row mentions LLVM and is kept.
TEST(RendererChoiceTest, AcceleratedRendererDrawingOnTheProcessorIsDropped) {
    const KeepCase cases[] = {
        {false, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
        {false, true, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", true},
        {false, true, "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", true},
        {false, true, "", true},  // Direct3D or Metal: not OpenGL, nothing to read
        {false, true, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {false, true, "LLVMPIPE (LLVM 11.0.1, 128 bits)", false},
        {false, true, "softpipe", false},
        {false, true, "Software Rasterizer", false},
        {false, true, "Apple Software Renderer", false},
        {false, true, "GDI Generic", false},
        {false, false, "", false},
        {false, false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {true, true, "llvmpipe (LLVM 15.0.6, 256 bits)", true},  // SDL_RENDER_DRIVER's choice stands
        {true, false, "", true},
    };
    for (const KeepCase& c : cases) {
        // Only driverNamed varies here; the other facts describe a machine with a graphics device
        // and no request for software OpenGL.
        const DisplayFacts facts{c.driverNamed, false, true, true};
        EXPECT_EQ(platform::KeepAccelerated(facts, RendererReport{c.accelerated, c.glRenderer}), c.keep)
            << c.glRenderer << " accelerated " << c.accelerated << " named " << c.driverNamed;
    }
}

TEST(RendererChoiceTest, EnvironmentFlagsReadAsMesaReadsThem) {
    const struct {
        const char* value;
        bool set;
    } cases[] = {
        {nullptr, false}, {"", false},    {"0", false},   {"false", false}, {"no", false},
        {"1", true},      {"true", true}, {"TRUE", true}, {"yes", true},    {"y", true},
    };
    // Null stands for an unset variable, so the failure message needs a substitute text for it.
    for (const auto& c : cases) EXPECT_EQ(platform::EnvironmentFlagSet(c.value), c.set) << (c.value ? c.value : "(unset)");
}

}  // namespace
