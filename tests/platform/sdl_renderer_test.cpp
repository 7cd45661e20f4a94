// The SDL renderer on the processor, on an X display of its own: the frame drawn at the game's
// size into a texture and stretched to the window, opaque pictures copied unblended only where
// that draws the same as blending would.
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_window.h"
#include "platform/x_display_fixture.h"

namespace platform {
namespace {

// The display is wider than 4:3, so the picture is scaled by 0.9375 and has bars on both sides.
constexpr int kDisplayHeight = OwnXDisplayTest::kDisplayHeight;

struct Rgb {
    int r, g, b;
};

constexpr Rgb kBackground{10, 20, 30};
constexpr Rgb kPicture{200, 100, 50};

Image Filled(int width, int height, Rgb colour, int transparentFromRow = -1) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool clear = transparentFromRow >= 0 && y >= transparentFromRow;
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(colour.r),
                                                 static_cast<std::uint8_t>(colour.g),
                                                 static_cast<std::uint8_t>(colour.b),
                                                 static_cast<std::uint8_t>(clear ? 0 : 255)});
        }
    }
    return image;
}

void Rectangle(float left, float top, float width, float height, PointF out[4]) {
    out[0] = {left, top};
    out[1] = {left + width, top};
    out[2] = {left + width, top + height};
    out[3] = {left, top + height};
}

class SdlRendererOnXTest : public OwnXDisplayTest {
protected:
    void SetUp() override {
        OwnXDisplayTest::SetUp();
        if (!Ready()) return;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        // The renderer a machine without a graphics card gets, whatever this one has.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_Init(0);
    }
    void TearDown() override {
        SDL_Quit();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        OwnXDisplayTest::TearDown();
    }
};

// The pixel of the frame read back where the game's point (x, y) lands.
Rgb At(const Image& frame, int x, int y) {
    const int fx = x * frame.width / 1024;
    const int fy = y * frame.height / 768;
    const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(fy) * frame.width + fx) * 4];
    return {p[0], p[1], p[2]};
}

void ExpectNear(Rgb seen, Rgb expected, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(seen.r, expected.r, 2);
    EXPECT_NEAR(seen.g, expected.g, 2);
    EXPECT_NEAR(seen.b, expected.b, 2);
}

TEST_F(SdlRendererOnXTest, PicturesOverABackgroundLookAsBlendingDrawsThem) {
    struct Case {
        const char* name;
        Image picture;
        int sourceSize;   // the square of the picture drawn
        float drawnSize;  // the square it covers on the frame, at (400, 300)
        Argb colour;
        Rgb centre;       // at (500, 350), in its upper half
        Rgb lower;        // at (580, 480), near its lower right corner
    };
    const Rgb half{(kBackground.r + kPicture.r) / 2, (kBackground.g + kPicture.g) / 2,
                   (kBackground.b + kPicture.b) / 2};
    const Rgb tinted{kPicture.r / 2, kPicture.g / 2, kPicture.b / 2};
    const Case cases[] = {
        {"opaque, untinted, own size", Filled(200, 200, kPicture), 200, 200, 0xFFFFFFFFu, kPicture, kPicture},
        {"opaque at half alpha", Filled(200, 200, kPicture), 200, 200, 0x80FFFFFFu, half, half},
        {"opaque, tinted grey", Filled(200, 200, kPicture), 200, 200, 0xFF808080u, tinted, tinted},
        {"opaque, drawn twice its size", Filled(100, 100, kPicture), 100, 200, 0xFFFFFFFFu, kPicture, kPicture},
        {"lower half transparent", Filled(200, 200, kPicture, 100), 200, 200, 0xFFFFFFFFu, kPicture, kBackground},
    };
    SdlWindow window;
    ASSERT_TRUE(window.Create("renderer test", 1024, 768));
    SdlRenderer renderer(window);
    const TextureId background = renderer.CreateTexture(Filled(1024, 768, kBackground));
    ASSERT_NE(background, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image picture = c.picture;
        const TextureId id = renderer.CreateTexture(std::move(picture));
        ASSERT_NE(id, 0u);
        renderer.Clear(0xFF000000u);
        ASSERT_TRUE(renderer.BeginFrame());
        PointF corners[4];
        Rectangle(0, 0, 1024, 768, corners);
        renderer.DrawQuad(background, RectI{0, 0, 1024, 768}, corners, 0xFFFFFFFFu);
        Rectangle(400, 300, c.drawnSize, c.drawnSize, corners);
        renderer.DrawQuad(id, RectI{0, 0, c.sourceSize, c.sourceSize}, corners, c.colour);
        renderer.EndFrame();
        Image frame;
        ASSERT_TRUE(renderer.ReadFrame(frame));
        // The 4:3 picture fills the display's height.
        ASSERT_EQ(frame.width, kDisplayHeight * 4 / 3);
        ASSERT_EQ(frame.height, kDisplayHeight);
        ExpectNear(At(frame, 500, 350), c.centre, "centre");
        ExpectNear(At(frame, 580, 480), c.lower, "lower right");
        ExpectNear(At(frame, 1010, 750), kBackground, "the frame's far corner");
        ExpectNear(At(frame, 20, 20), kBackground, "the frame's near corner");
        EXPECT_EQ(renderer.Present(), PresentResult::Ok);
        renderer.DestroyTexture(id);
    }
}

// A fade draws the picture tinted for a few frames, then untinted: the untinted frames show
// its own colours, not the last grey of the fade.
TEST_F(SdlRendererOnXTest, AnOpaquePictureShowsItsOwnColoursAfterAFade) {
    SdlWindow window;
    ASSERT_TRUE(window.Create("renderer test", 1024, 768));
    SdlRenderer renderer(window);
    const TextureId id = renderer.CreateTexture(Filled(1024, 768, kPicture));
    ASSERT_NE(id, 0u);
    PointF corners[4];
    Rectangle(0, 0, 1024, 768, corners);
    for (const Argb colour : {0xFF666666u, 0xFFE5E5E5u, 0xFFFFFFFFu}) {
        renderer.Clear(0xFF000000u);
        ASSERT_TRUE(renderer.BeginFrame());
        renderer.DrawQuad(id, RectI{0, 0, 1024, 768}, corners, colour);
        renderer.EndFrame();
        EXPECT_EQ(renderer.Present(), PresentResult::Ok);
    }
    renderer.Clear(0xFF000000u);
    ASSERT_TRUE(renderer.BeginFrame());
    renderer.DrawQuad(id, RectI{0, 0, 1024, 768}, corners, 0xFFFFFFFFu);
    renderer.EndFrame();
    Image frame;
    ASSERT_TRUE(renderer.ReadFrame(frame));
    ExpectNear(At(frame, 512, 384), kPicture, "centre");
}

}  // namespace
}  // namespace platform
