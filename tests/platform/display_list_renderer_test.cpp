/*
 * Draws textured quads through the headless renderer and checks the result in two ways: as pixels,
 * by presenting a frame, rasterizing it and probing single points, and as data, by reading back
 * the last presented frame. The pixel tests follow one path: create a texture, clear where the
 * background matters, draw, present, rasterize, probe. Each test, or each case of a table, has its
 * own renderer, because textures and queued quads are its state.
 */
#include "platform/headless/display_list_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// Plain ints, so that a failure message prints numbers; a stream would print bytes as characters.
struct Rgba {
    int r, g, b, a;
};

// Rows follow each other without padding, four bytes to a pixel: in an image 1024 wide, (5, 5)
// starts at (5 * 1024 + 5) * 4 = 20500. The point must lie inside the image, as nothing here
// checks it.
Rgba PixelAt(const Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 2) {
    // Each channel is held to the tolerance by itself, so small differences in several channels do
    // not add up to a failure.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

// 16 x 16 texels: the left half red, the right half blue.
TextureId RedBlue(DisplayListRenderer& renderer) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 16; ++y) {
        // The casts are required: braces do not allow narrowing from an int that is not a
        // constant.
        for (int x = 0; x < 16; ++x) pixels.insert(pixels.end(), {std::uint8_t(x < 8 ? 255 : 0), 0, std::uint8_t(x < 8 ? 0 : 255), 255});
    }
    return renderer.CreateTexture(16, 16, pixels.data());
}

// Multiplying by opaque white changes nothing, so what is drawn with this texture shows the quad's
// own colour and alpha.
TextureId White(DisplayListRenderer& renderer) {
    const std::uint8_t pixels[] = {255, 255, 255, 255};
    return renderer.CreateTexture(1, 1, pixels);
}

// The corners go round the quad from the source's top left: top right, bottom right, bottom left.
// There must be four, since only a pointer is passed on.
void Draw(DisplayListRenderer& renderer, TextureId id, RectI source, std::vector<PointF> corners, Argb colour) {
    renderer.DrawQuad(id, source, corners.data(), colour);
}

// Uses EXPECT throughout because the ASSERT macros cannot be used in a function that returns a
// value. The probes in the tests are pixel positions in this 1024 x 768 picture.
Image PresentAndRasterize(DisplayListRenderer& renderer) {
    EXPECT_EQ(renderer.Present(), PresentResult::Ok);
    Image image;
    EXPECT_TRUE(renderer.Rasterize(image));
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
    return image;
}

struct Probe {
    int x, y;
    Rgba expected;
};

struct PlacementCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<PointF> corners;
    std::vector<Probe> probes;
};

class QuadPlacement : public testing::TestWithParam<PlacementCase> {};

// Each corner carries its own corner of the source rectangle, so a turned or sheared quad
// must show the red half where its top-left corner went.
TEST_P(QuadPlacement, TexelsLandWhereTheCornersPutThem) {
    DisplayListRenderer renderer;
    const TextureId texture = RedBlue(renderer);
    renderer.Clear(0xFF203040);
    Draw(renderer, texture, {0, 0, 16, 16}, GetParam().corners, 0xFFFFFFFF);
    const Image image = PresentAndRasterize(renderer);
    for (const Probe& p : GetParam().probes) {
        EXPECT_TRUE(Near(PixelAt(image, p.x, p.y), p.expected)) << "at " << p.x << ", " << p.y;
    }
}

const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
// The clear colour 0xFF203040 taken apart: alpha in the top byte, then red, green and blue.
const Rgba kBackground{0x20, 0x30, 0x40, 255};

// Probes stay clear of the seam between red and blue, where filtering could mix them. In the
// sheared quad the left edge moves half a pixel per row: at y = 138 it is at 319, the seam at 339
// and the right edge at 359, so 328 is red, 350 is blue and 305 is background.
INSTANTIATE_TEST_SUITE_P(
    Shapes, QuadPlacement,
    testing::Values(
        PlacementCase{"Upright",
                      {{100, 100}, {140, 100}, {140, 120}, {100, 120}},
                      {{101, 101, kRed}, {115, 118, kRed}, {125, 101, kBlue}, {139, 119, kBlue},
                       {99, 110, kBackground}, {141, 110, kBackground}, {110, 121, kBackground}}},
        // Turned a quarter clockwise: the texture's top edge runs down the right side.
        PlacementCase{"QuarterTurn",
                      {{220, 100}, {220, 140}, {200, 140}, {200, 100}},
                      {{210, 101, kRed}, {210, 115, kRed}, {210, 125, kBlue}, {210, 139, kBlue},
                       {222, 110, kBackground}, {198, 110, kBackground}}},
        // Bottom edge pushed 20 pixels right.
        PlacementCase{"Sheared",
                      {{300, 100}, {340, 100}, {360, 140}, {320, 140}},
                      {{302, 101, kRed}, {328, 138, kRed}, {350, 138, kBlue}, {338, 101, kBlue},
                       {305, 138, kBackground}, {350, 105, kBackground}}},
        // Source right to left mirrors the picture.
        PlacementCase{"Mirrored",
                      {{140, 200}, {100, 200}, {100, 220}, {140, 220}},
                      {{135, 210, kRed}, {105, 210, kBlue}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DisplayListRendererTest, SourceRectangleSelectsTexels) {
    DisplayListRenderer renderer;
    const TextureId texture = RedBlue(renderer);
    // Takes only the blue half. With the whole texture stretched over the quad, the probe at (11,
    // 11) would be red.
    Draw(renderer, texture, {8, 0, 16, 16}, {{10, 10}, {30, 10}, {30, 30}, {10, 30}}, 0xFFFFFFFF);
    const Image image = PresentAndRasterize(renderer);
    EXPECT_TRUE(Near(PixelAt(image, 11, 11), kBlue));
    EXPECT_TRUE(Near(PixelAt(image, 28, 28), kBlue));
}

TEST(DisplayListRendererTest, ColourMultipliesTexels) {
    DisplayListRenderer renderer;
    const TextureId white = White(renderer);
    // The three channels differ, so a swapped pair would show in the pixel.
    Draw(renderer, white, {0, 0, 1, 1}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0xFF804020);
    const Image image = PresentAndRasterize(renderer);
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), {0x80, 0x40, 0x20, 255}));
}

TEST(DisplayListRendererTest, BlendsInCallOrder) {
    struct Case {
        Argb first;
        Argb second;
        Rgba expected;
    };
    // The later quad covers the earlier by its alpha: a quarter here.
    const Case cases[] = {
        {0xFFFF0000, 0x400000FF, {191, 0, 64, 255}},
        {0xFF0000FF, 0x40FF0000, {64, 0, 191, 255}},
        {0x00FF0000, 0x00FF0000, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        DisplayListRenderer renderer;
        const TextureId white = White(renderer);
        renderer.Clear(0xFF000000);
        Draw(renderer, white, {0, 0, 1, 1}, {{50, 50}, {90, 50}, {90, 90}, {50, 90}}, c.first);
        Draw(renderer, white, {0, 0, 1, 1}, {{70, 70}, {110, 70}, {110, 110}, {70, 110}}, c.second);
        const Image image = PresentAndRasterize(renderer);
        // The point (80, 80) lies where the quads overlap, from 70 to 90. In the first case alpha
        // 0x40 is 64 of 255, so red keeps 255 * 191 / 255 = 191 and blue gains 64. In the last
        // case both quads are fully transparent and the black must remain.
        EXPECT_TRUE(Near(PixelAt(image, 80, 80), c.expected, 3)) << std::hex << c.first << " then " << c.second;
    }
}

TEST(DisplayListRendererTest, TexelAlphaIsMultipliedByColourAlpha) {
    DisplayListRenderer renderer;
    const std::uint8_t halfWhite[] = {255, 255, 255, 128};
    const TextureId texture = renderer.CreateTexture(1, 1, halfWhite);
    renderer.Clear(0xFF000000);
    Draw(renderer, texture, {0, 0, 1, 1}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0x80FFFFFF);
    const Image image = PresentAndRasterize(renderer);
    // 128/255 times 128/255 is about 0.25, which over black gives 64; if either alpha were
    // ignored, it would be 128.
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), {64, 64, 64, 255}, 3));
}

TEST(DisplayListRendererTest, KeepsTheLastPresentedFrame) {
    DisplayListRenderer renderer;
    const TextureId white = White(renderer);
    // Eight different numbers, so a swapped corner or axis cannot go unnoticed.
    const PointF corners[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    renderer.Clear(0xFF112233);
    renderer.DrawQuad(white, {0, 0, 1, 1}, corners, 0x80FFFFFF);
    ASSERT_EQ(renderer.Present(), PresentResult::Ok);

    const auto& frame = renderer.LastFrame();
    EXPECT_EQ(frame.clearColour, 0xFF112233u);
    ASSERT_EQ(frame.quads.size(), 1u);
    EXPECT_EQ(frame.quads[0].texture, white);
    EXPECT_EQ(frame.quads[0].colour, 0x80FFFFFFu);
    EXPECT_EQ(frame.quads[0].corners[2].x, 5);
    EXPECT_EQ(frame.quads[0].corners[3].y, 8);

    // A frame whose presentation failed leaves the last presented frame as it was.
    renderer.SetPresentResult(PresentResult::Lost);
    // Two quads this time, so the count tells this frame from the presented one, which has one.
    renderer.DrawQuad(white, {0, 0, 1, 1}, corners, 0xFFFFFFFF);
    renderer.DrawQuad(white, {0, 0, 1, 1}, corners, 0xFFFFFFFF);
    EXPECT_EQ(renderer.Present(), PresentResult::Lost);
    EXPECT_EQ(renderer.LastFrame().quads.size(), 1u);
    EXPECT_EQ(renderer.PresentedFrames(), 1);

    // And its quads do not leak into the next frame.
    renderer.SetPresentResult(PresentResult::Ok);
    // Nothing was drawn since the failed attempt, so a leak would show here as two quads.
    EXPECT_EQ(renderer.Present(), PresentResult::Ok);
    EXPECT_TRUE(renderer.LastFrame().quads.empty());
}

TEST(DisplayListRendererTest, QuadOfDestroyedTextureDrawsNothing) {
    DisplayListRenderer renderer;
    const TextureId white = White(renderer);
    const Image* pixels = renderer.TexturePixels(white);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->rgba, (std::vector<std::uint8_t>{255, 255, 255, 255}));
    renderer.DestroyTexture(white);
    // The id is looked up again instead of reusing the earlier pointer, which must not be read
    // once the texture is destroyed.
    EXPECT_EQ(renderer.TexturePixels(white), nullptr);
    renderer.Clear(0xFF000000);
    Draw(renderer, white, {0, 0, 1, 1}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0xFFFFFFFF);
    const Image image = PresentAndRasterize(renderer);
    // No tolerance: the cleared black must be untouched.
    EXPECT_TRUE(Near(PixelAt(image, 5, 5), {0, 0, 0, 255}, 0));
}

TEST(DisplayListRendererTest, RejectsTexturesWithoutPixels) {
    DisplayListRenderer renderer;
    const std::uint8_t pixel[4] = {};
    EXPECT_EQ(renderer.CreateTexture(0, 1, pixel), 0u);
    EXPECT_EQ(renderer.CreateTexture(1, 1, nullptr), 0u);
    // The same pixel with a proper size is accepted, so the refusals above come from the zero
    // width and the null pointer. An id of 0 means that no texture was made.
    EXPECT_NE(renderer.CreateTexture(1, 1, pixel), 0u);
}

}  // namespace
}  // namespace platform
