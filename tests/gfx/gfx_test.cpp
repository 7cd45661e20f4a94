/*
 * Runs the drawing classes on a headless platform whose renderer records the quads it is given, so
 * results are checked as numbers instead of on a screen. Most tests write a picture file or take
 * one the fixture has prepared, load it into a texture, draw between Begin and End, and then call
 * Present to collect the quads. Loss of the display is played out by setting the renderer's state,
 * marking the device lost and calling Restore. Pictures on disk have every byte inverted, so the
 * tests of damaged files build a PNG first and then choose whether to invert it. Textures, sprites
 * and fonts are locals of a test and so are gone before the fixture's device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gfx/bitmap_text.h"
#include "gfx/device_listener.h"
#include "gfx/graphics_device.h"
#include "gfx/picture_loader.h"
#include "gfx/rect_painter.h"
#include "gfx/sprite.h"
#include "gfx/text_font.h"
#include "gfx/texture.h"
#include "platform/headless/headless_platform.h"
#include "test_support.h"

namespace {

using namespace testing_support;
using platform::DeviceState;

// Each test gets a fresh directory, platform and device, so files written and textures loaded by
// one test cannot reach another. Tests that load pictures such as "corp" without writing them rely
// on the ones put there by the constructor.
class GfxTest : public ::testing::Test {
protected:
    GfxTest() {
        // The constructor body runs after the members are built, so the device already exists when
        // the executable directory is set and the start pictures are written.
        hp.Files().SetExecutableDirectory(dir.Path());
        WriteStartPictures(dir.Path());
    }
    platform::DisplayListRenderer& Renderer() { return hp.Renderer(); }
    std::string Picture(const char* name) { return dir.Path() + "/picture/" + name + ".spp"; }
    // The quads drawn since the last present.
    std::vector<platform::DisplayListRenderer::Quad> Present() {
        // Presenting closes the frame, and its quads are then returned as a copy. A test that
        // draws twice must call this in between if it wants to tell the two sets of quads apart.
        Renderer().Present();
        return Renderer().LastFrame().quads;
    }

    // The order of these three members matters: the device is built from the platform's services,
    // so the platform has to come first and is destroyed after it. The directory, declared first,
    // goes last.
    TempDir dir;
    platform::HeadlessPlatform hp;
    GraphicsDevice device{hp.Services(), 1024, 768, true, true};
};

TEST(InvertBytesTest, TwiceGivesTheBytesBack) {
    std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x12, 0x89, 0x50};
    const auto original = bytes;
    // The return value is the number of bytes inverted. Each byte becomes its complement, for
    // example 0x89 becomes 0x76, so a second pass restores the original.
    EXPECT_EQ(InvertBytes(bytes.data(), 5), 5);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[3], 0x76);
    InvertBytes(bytes.data(), 5);
    EXPECT_EQ(bytes, original);
    // A count of zero or below is accepted: it returns 0 and leaves the buffer as it was.
    EXPECT_EQ(InvertBytes(bytes.data(), 0), 0);
    EXPECT_EQ(InvertBytes(bytes.data(), -3), 0);
    EXPECT_EQ(bytes, original);
}

// Records the order in which the device tells its listeners about a loss.
struct Journal {
    std::vector<std::string> lines;
};
class RecordingListener : public DeviceListener {
public:
    RecordingListener(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void OnLostDevice() override { journal_.lines.push_back(name_ + " lost"); }
    void OnResetDevice() override { journal_.lines.push_back(name_ + " reset"); }

private:
    Journal& journal_;
    std::string name_;
};

TEST_F(GfxTest, LostDisplayIsResetOnlyOnceItCanBe) {
    Journal journal;
    RecordingListener sprite(journal, "sprite"), font(journal, "font");
    // The font is registered before the sprite on purpose for the check further down: sprites are
    // still told first, so the order depends on the kind of listener and not on the time of
    // registration.
    device.RegisterFont(&font);
    device.RegisterSprite(&sprite);
    device.SetLost(true);

    Renderer().SetDeviceState(DeviceState::Lost);
    const std::uint32_t before = hp.Clock().Milliseconds();
    // While the display is lost and cannot be reset yet, Restore waits and returns true, meaning
    // the caller may carry on. The device stays lost, no listener is called and no reset is
    // attempted.
    EXPECT_TRUE(device.Restore());
    EXPECT_TRUE(device.IsLost());
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(Renderer().ResetCount(), 0);
    EXPECT_EQ(hp.Clock().Milliseconds() - before, 100u) << "each attempt waits 100 ms";

    Renderer().SetDeviceState(DeviceState::NotReset);
    Renderer().SetResetResult(false);
    // Now a reset is possible but is made to fail. Restore returns false, and the device stays
    // marked as lost so that the next call tries again.
    EXPECT_FALSE(device.Restore());
    EXPECT_TRUE(device.IsLost()) << "a failed reset is tried again";

    // Drops whatever the failed attempt recorded, so the exact list below describes the successful
    // attempt alone.
    journal.lines.clear();
    Renderer().SetResetResult(true);
    EXPECT_TRUE(device.Restore());
    EXPECT_FALSE(device.IsLost());
    // The count includes the failed attempt: one failure and one success make 2. The first call,
    // made in the Lost state, added nothing.
    EXPECT_EQ(Renderer().ResetCount(), 2);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"sprite lost", "font lost", "sprite reset", "font reset"}));
    // The device holds plain pointers to these listeners and outlives them, as it belongs to the
    // fixture. Without these two calls it would keep pointers to destroyed locals.
    device.UnregisterFont(&font);
    device.UnregisterSprite(&sprite);
}

// A renderer that keeps no copy of a picture loses it with the display: after the reset, a
// texture loaded from a file is read from it again, with the same pixels and cells, while one
// whose texture the renderer kept stays as it was.
TEST_F(GfxTest, TexturesTakenByADisplayResetAreReadFromTheirFilesAgain) {
    platform::Image image = SolidImage(4, 2, 0xFF102030);
    // This pixel has the key colour used in the load below. It shows whether the key is applied
    // again on a reload, since the file itself still holds opaque black.
    SetPixel(image, 3, 1, 0xFF000000);
    ASSERT_TRUE(WriteSpp(Picture("kept"), image));
    for (const bool drops : {false, true}) {
        SCOPED_TRACE(drops);
        Renderer().SetResetDropsTextures(drops);
        Texture texture(device);
        // The numbers are cell width 2, cell height 1, 1 row and 2 columns. They are given only
        // here, so the reload after a reset has to use what the texture remembers.
        ASSERT_TRUE(Succeeded(texture.LoadSpp(Picture("kept").c_str(), 2, 1, 1, 2, 0xFF000000)));
        const platform::TextureId before = texture.Id();
        device.SetLost(true);
        Renderer().SetDeviceState(DeviceState::NotReset);
        ASSERT_TRUE(device.Restore());
        // Puts the renderer back to its working state, so the second pass of the loop starts as
        // the first one did.
        Renderer().SetDeviceState(DeviceState::Ok);
        ASSERT_TRUE(texture.loaded);
        // The id changes exactly in the pass where the renderer drops its textures: a new id means
        // the file was read again, the same id means the old texture was kept.
        EXPECT_EQ(texture.Id() != before, drops);
        const platform::Image* pixels = Renderer().TexturePixels(texture.Id());
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(PixelAt(*pixels, 0, 0), 0xFF102030u);
        EXPECT_EQ(PixelAt(*pixels, 3, 1), 0x00000000u) << "the colour key applies again";
        EXPECT_EQ(texture.cellWidth, 2);
        EXPECT_EQ(texture.columns, 2);
    }
}

TEST_F(GfxTest, UnregisterRemovesOneEntryAndIgnoresStrangers) {
    Journal journal;
    RecordingListener a(journal, "a"), b(journal, "b");
    // Counts are compared with the size at the start, so the test does not depend on the list
    // being empty when the device is new.
    const std::size_t base = device.Sprites().size();
    device.RegisterSprite(&a);
    // Registering the same listener twice makes two entries, and each later call to unregister
    // takes away one of them. Removing b, which was never added, changes nothing.
    device.RegisterSprite(&a);
    device.UnregisterSprite(&b);
    EXPECT_EQ(device.Sprites().size(), base + 2);
    device.UnregisterSprite(&a);
    EXPECT_EQ(device.Sprites().size(), base + 1);
    device.UnregisterSprite(&a);
    EXPECT_EQ(device.Sprites().size(), base);
}

TEST_F(GfxTest, ColourKeyMatchesExactlyOneColour) {
    platform::Image image = SolidImage(3, 1, 0xFF000000);
    SetPixel(image, 1, 0, 0xFF000001);  // one bit away from the key
    SetPixel(image, 2, 0, 0xFF808080);
    ASSERT_TRUE(WriteSpp(Picture("keyed"), image));
    Texture texture(device);
    // Only a pixel equal to the key in all its bits turns into 0, which is fully transparent.
    // 0xFF000001 differs in the lowest blue bit and has to come through untouched.
    ASSERT_TRUE(Succeeded(texture.LoadSpp(Picture("keyed").c_str(), 0, 0, 0, 0, 0xFF000000)));
    const platform::Image* pixels = Renderer().TexturePixels(texture.Id());
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(PixelAt(*pixels, 0, 0), 0x00000000u);
    EXPECT_EQ(PixelAt(*pixels, 1, 0), 0xFF000001u);
    EXPECT_EQ(PixelAt(*pixels, 2, 0), 0xFF808080u);
    EXPECT_EQ(texture.cellWidth, 3) << "cell size 0 takes the picture's";
    EXPECT_EQ(texture.cellHeight, 1);
}

TEST_F(GfxTest, DamagedPicturesFailAndKeepNothing) {
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(hp.Images().EncodePng(SolidImage(8, 8, 0xFF336699), png));
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    for (auto& b : truncated) b = static_cast<std::uint8_t>(~b);
    std::vector<std::uint8_t> plain = png;  // not inverted: not a picture file of ours
    ASSERT_TRUE(WriteBytes(Picture("empty"), {}));
    ASSERT_TRUE(WriteBytes(Picture("truncated"), truncated));
    ASSERT_TRUE(WriteBytes(Picture("plain"), plain));
    ASSERT_TRUE(WriteBytes(Picture("text"), {'h', 'e', 'l', 'l', 'o'}));

    for (const char* name : {"missing", "empty", "truncated", "plain", "text"}) {
        Texture texture(device);
        // A good picture is loaded first so that the failing load has something to lose.
        // Afterwards the texture is gone and its id is 0, but the grid keeps the 7 from this call
        // and does not take the 32 asked for below.
        ASSERT_TRUE(Succeeded(texture.LoadSpp(Picture("corp").c_str(), 7, 7, 1, 1, 0)));
        texture.cell = 5;
        EXPECT_TRUE(Failed(texture.LoadSpp(Picture(name).c_str(), 32, 32, 2, 2, 0))) << name;
        EXPECT_FALSE(texture.loaded) << name;
        EXPECT_EQ(texture.Id(), 0u) << name;
        EXPECT_EQ(texture.cellWidth, 7) << name << ": the grid stays as it was";
        EXPECT_EQ(texture.cell, 5) << name;
    }
}

// A picture file that gives no picture says what is wrong with it, in terms a player can act on.
TEST_F(GfxTest, DamagedPictureFilesSayWhy) {
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(hp.Images().EncodePng(SolidImage(40, 30, 0xFF336699), png));
    ASSERT_GT(png.size(), 60u);
    // Takes its argument by value, so the inversion works on a copy and the PNG bytes it was built
    // from stay usable for the other cases.
    const auto stored = [](std::vector<std::uint8_t> bytes) {
        InvertBytes(bytes.data(), static_cast<int>(bytes.size()));
        return bytes;
    };
    std::vector<std::uint8_t> wide = png;  // IHDR's width (bytes 16 to 19) says 9000 pixels
    // The width is stored with the highest byte first, and 0x2328 is 9000. The two bytes before
    // these are already zero because the real width is 40. The header's checksum is not brought up
    // to date, yet the expected fault is TooLarge and not Damaged.
    wide[18] = 0x23;
    wide[19] = 0x28;
    std::vector<std::uint8_t> spoiltPixels = png;  // chunks whole, the compressed pixels not
    const std::string idat = "IDAT";
    // Finds the start of the compressed data, just after the four letters of the chunk's name. If
    // the name were not found, the search would give the end of the PNG, and the assertion below
    // would stop the test before anything is written out of range.
    const auto pixelsAt = std::search(png.begin(), png.end(), idat.begin(), idat.end()) - png.begin() + 4;
    ASSERT_LT(static_cast<std::size_t>(pixelsAt) + 4, png.size());
    for (std::size_t i = 0; i < 4; ++i) spoiltPixels[static_cast<std::size_t>(pixelsAt) + i] ^= 0x5A;
    std::vector<std::uint8_t> garbage(png.size());
    // A fixed pattern gives the same bytes on every run. It begins with 7, while a PNG begins with
    // 0x89 and an inverted one with 0x76, so it can be taken for neither.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 151 + 7);
    // A directory with a picture's file name: it exists, unlike "missing", but cannot be read as a
    // file, so the two have different faults.
    std::filesystem::create_directories(Picture("folder"));

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;  // written unless the case is about the file itself
        bool write;
        PictureFault fault;
        const char* detail;  // part of the words kept; "" for none
    };
    const Case cases[] = {
        {"missing", {}, false, PictureFault::Missing, "No such file"},
        {"folder", {}, false, PictureFault::Unreadable, "directory"},
        {"empty", {}, true, PictureFault::Empty, ""},
        {"cut", stored({png.begin(), png.begin() + static_cast<long>(png.size() / 2)}), true, PictureFault::CutShort,
         "runs past the end"},
        {"garbage", garbage, true, PictureFault::NotAPicture, ""},
        {"plain", png, true, PictureFault::NotInverted, ""},
        {"wide", stored(wide), true, PictureFault::TooLarge, "9000"},
        {"spoilt", stored(spoiltPixels), true, PictureFault::Damaged, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.write) {
            ASSERT_TRUE(WriteBytes(Picture(c.name), c.bytes));
        }
        const DecodedPicture picture = DecodeSpp(hp.Services(), Picture(c.name).c_str(), 0);
        EXPECT_TRUE(Failed(picture.result));
        EXPECT_EQ(picture.fault, c.fault);
        // Searching for an empty string always succeeds, so cases with "" accept any detail.
        EXPECT_NE(picture.detail.find(c.detail), std::string::npos) << picture.detail;
    }
}

TEST_F(GfxTest, PicturesDecodedOnTheLoaderThreadKeepTheirOwnResultsInOrder) {
    struct Case {
        const char* name;
        // Sizes differ from case to case, so a result that landed in the wrong place would show. A
        // negative width writes five bytes of text in place of a picture.
        int width;  // 0: no picture written
        std::uint32_t colour;
        Result result;
    };
    const Case cases[] = {
        {"a", 3, 0xFF102030, kOk},     {"missing", 0, 0, kFail},   {"b", 5, 0xFFFF0000, kOk},
        {"c", 7, 0x80405060, kOk},     {"text", -1, 0, kInvalidData}, {"d", 2, 0xFF00FF00, kOk},
        {"e", 9, 0xFF0000FF, kOk},     {"f", 4, 0xFFFFFFFF, kOk},  {"g", 6, 0xFF123456, kOk},
    };
    std::vector<std::string> paths;
    for (const Case& c : cases) {
        if (c.width > 0) {
            ASSERT_TRUE(WriteSpp(Picture(c.name), SolidImage(c.width, c.width + 1, c.colour)));
        } else if (c.width < 0) {
            ASSERT_TRUE(WriteBytes(Picture(c.name), {'h', 'e', 'l', 'l', 'o'}));
        }
        paths.push_back(Picture(c.name));
    }
    // Filled by the loader's callback, which refers to it, so it is declared before the loader and
    // outlives it. It is read only after Take has returned.
    std::vector<std::pair<std::string, PictureFault>> heard;
    PictureLoader loader(hp.Services(), paths, 0xFFFF0000u, [&heard](const std::string& path, const DecodedPicture& p) {
        heard.emplace_back(path, p.fault);
    });
    const std::vector<DecodedPicture> decoded = loader.Take();
    ASSERT_EQ(decoded.size(), paths.size());
    const std::vector<std::pair<std::string, PictureFault>> failures = {{Picture("missing"), PictureFault::Missing},
                                                                         {Picture("text"), PictureFault::NotAPicture}};
    EXPECT_EQ(heard, failures) << "each failed picture is told once, with its path and fault";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(decoded[i].result, c.result) << c.name;
        if (c.result != kOk) continue;
        ASSERT_EQ(decoded[i].image.width, c.width) << c.name;
        EXPECT_EQ(decoded[i].image.height, c.width + 1) << c.name;
        const std::uint32_t expected = c.colour == 0xFFFF0000u ? 0 : c.colour;  // the key colour goes
        // This is the last pixel of the last row, as each picture is one taller than it is wide:
        // for a width of 3 the height is 4 and the pixel is (2, 3).
        EXPECT_EQ(PixelAt(decoded[i].image, c.width - 1, c.width), expected) << c.name;
    }
    EXPECT_TRUE(loader.Take().empty()) << "the pictures are handed over once";
}

// A prefetched picture stands in for exactly one load of its own path and key, with the result
// that load would have had; any other load, and every later one, reads the file as it is then.
TEST_F(GfxTest, PrefetchedPictureServesOneLoadOfItsPathAndKey) {
    constexpr std::uint32_t kColour = 0xFF102030;
    ASSERT_TRUE(WriteSpp(Picture("a"), SolidImage(3, 4, kColour)));
    ASSERT_TRUE(WriteSpp(Picture("b"), SolidImage(5, 2, kColour)));
    ASSERT_TRUE(WriteBytes(Picture("text"), {'h', 'e', 'l', 'l', 'o'}));
    // The key equals the colour of both pictures, so a picture decoded with it is wholly
    // transparent. A pixel of 0 below therefore shows that this key was used, and kColour that
    // another one was.
    device.Prefetch({Picture("a"), Picture("b"), Picture("text"), Picture("gone")}, kColour);

    struct Step {
        const char* name;
        std::uint32_t key;
        bool removeFirst;  // the file goes before this load
        Result result;
        std::uint32_t pixel;  // of a loaded picture
    };
    // The steps depend on their order. The prefetched "b" is taken before the file of "a" is
    // removed, and as that load waits for the loader, "a" has been decoded by then. The load of
    // "a" after that has neither a prefetched picture nor a file left.
    const Step steps[] = {
        {"b", 0, false, kOk, kColour},            // another key: decoded now, with that key
        {"b", kColour, false, kOk, 0},            // its own key: the prefetched one (waits for the loader)
        {"a", kColour, true, kOk, 0},             // decoded before its file went
        {"a", kColour, false, kFail, 0},          // taken once: read again, and the file is gone
        {"text", kColour, false, kInvalidData, 0},  // a damaged picture fails just as a direct load
        {"gone", kColour, false, kFail, 0},       // so does a missing one
        {"c", kColour, false, kFail, 0},          // never prefetched, never written
    };
    for (const Step& step : steps) {
        if (step.removeFirst) std::remove(Picture(step.name).c_str());
        Texture texture(device);
        EXPECT_EQ(texture.LoadSpp(Picture(step.name).c_str(), 0, 0, 0, 0, step.key), step.result) << step.name;
        if (step.result != kOk) continue;
        const platform::Image* pixels = Renderer().TexturePixels(texture.Id());
        ASSERT_NE(pixels, nullptr) << step.name;
        // Pixel (1, 1) lies inside both pictures, which are 3 by 4 and 5 by 2.
        EXPECT_EQ(PixelAt(*pixels, 1, 1), step.pixel) << step.name << " key " << step.key;
    }
}

TEST_F(GfxTest, PictureNamesMatchWhateverTheirCaseOnDisk) {
    Texture texture(device);
    EXPECT_TRUE(Succeeded(texture.LoadSpp(Picture("DemiRop").c_str(), 64, 64, 8, 8, 0xFF000000)));
}

struct CellCase {
    int rows, columns, cell;
    platform::RectI expected;
};

TEST_F(GfxTest, CellRectangles) {
    const CellCase cases[] = {
        {8, 8, 24, {0, 192, 64, 256}},  // an 8-column sheet: cell 24 is column 0 of row 3
        {8, 8, 9, {64, 64, 128, 128}},
        {0, 8, 24, {0, 0, 64, 64}},     // no grid: every cell is the top-left one
        {8, 0, 24, {0, 0, 64, 64}},
    };
    Sprite sprite(device);
    Texture texture(device);
    // The grid is set by hand and no picture is loaded, as the cell's rectangle follows from these
    // fields alone. Cell 9 in 8 columns is column 1 of row 1, which starts at 64, 64.
    texture.cellWidth = texture.cellHeight = 64;
    for (const CellCase& c : cases) {
        texture.rows = c.rows;
        texture.columns = c.columns;
        texture.cell = c.cell;
        const platform::RectI r = sprite.CellRect(texture);
        EXPECT_EQ(r.left, c.expected.left) << c.cell;
        EXPECT_EQ(r.top, c.expected.top) << c.cell;
        EXPECT_EQ(r.right, c.expected.right) << c.cell;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.cell;
    }
}

// Pictures and worlds are square, so one number serves for both sides. The last two fields are the
// expected left and top edge of the view, in image pixels.
struct ViewCase {
    int imageWidth;
    float world;
    float x, y;
    int left, top;
};

TEST_F(GfxTest, ViewRectangleStaysInsideTheBackground) {
    // The view is the position less half the screen, then held inside the picture. At 1000 this
    // gives 1000 - 512 = 488 and 1000 - 384 = 616. At 2000 it would give 1488 and 1616, which are
    // cut to 2048 - 1024 = 1024 and 2048 - 768 = 1280.
    const ViewCase cases[] = {
        {2048, 2048, 100, 100, 0, 0},
        {2048, 2048, 2000, 2000, 1024, 1280},
        {2048, 2048, 1000, 1000, 488, 616},
        // each axis clamps on its own: the top edge here, the left edge below
        {2048, 2048, 1000, 10, 488, 0},
        {2048, 2048, 3, 1000, 0, 616},
        // narrower than the screen: the view is pinned to the right edge, left goes negative
        {800, 800, 700, 700, -224, 32},
        // a 1024-pixel picture over a 2048 world at scale 2: half a screen is 256 by 192 image pixels
        {1024, 2048, 2048, 2048, 512, 640},
    };
    ScrollSprite sprite(device);
    Texture texture(device);
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.imageWidth << " at " << c.x << "," << c.y);
        const std::string name = "view" + std::to_string(c.imageWidth);
        // Several cases share a picture of the same size, so it is written only the first time.
        // ReadBytes gives nothing for a file that is not there.
        if (ReadBytes(Picture(name.c_str())).empty()) {
            ASSERT_TRUE(WriteSpp(Picture(name.c_str()), SolidImage(c.imageWidth, c.imageWidth, 0xFF336699u)));
        }
        ASSERT_TRUE(Succeeded(texture.LoadSpp(Picture(name.c_str()).c_str(), 0, 0, 0, 0, 0)));
        sprite.SetWorldSize(texture, c.world, c.world);
        sprite.scrolling = true;
        sprite.SetPosition(c.x, c.y);
        const platform::RectI r = sprite.ViewRect(texture);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        // The part of that rectangle inside the picture is drawn where it lies on the screen.
        ASSERT_TRUE(Succeeded(sprite.Begin()));
        sprite.DrawView(texture, 0xFFFFFFFF);
        sprite.End();
        const auto quads = Present();
        ASSERT_EQ(quads.size(), 1u);
        const int left = std::max(c.left, 0), top = std::max(c.top, 0);
        // Adding the full screen size goes too far in the scaled case, where the view is only 512
        // by 384 image pixels, but the picture's edge cuts it to the right value: 512 + 1024 =
        // 1536 becomes 1024.
        const int right = std::min(c.left + 1024, c.imageWidth), bottom = std::min(c.top + 768, c.imageWidth);
        EXPECT_EQ(quads[0].source.left, left);
        EXPECT_EQ(quads[0].source.top, top);
        EXPECT_EQ(quads[0].source.right, right);
        EXPECT_EQ(quads[0].source.bottom, bottom);
        // World units for each image pixel. In the 800-pixel case the scale is 1 and the source
        // starts at 0, so the quad begins at 0 + 224 = 224 on the screen and leaves the strip to
        // its left empty.
        const float scale = c.world / static_cast<float>(c.imageWidth);
        EXPECT_FLOAT_EQ(quads[0].corners[0].x, (left - c.left) * scale);
        EXPECT_FLOAT_EQ(quads[0].corners[0].y, (top - c.top) * scale);
        EXPECT_FLOAT_EQ(quads[0].corners[2].x, (right - c.left) * scale);
        EXPECT_FLOAT_EQ(quads[0].corners[2].y, (bottom - c.top) * scale);
        EXPECT_GE(quads[0].corners[2].x, 1024.0f - 0.01f) << "the view reaches the right edge of the screen";
    }
    sprite.scrolling = false;
    texture.rows = texture.columns = 0;
    EXPECT_EQ(sprite.ViewRect(texture).right, texture.cellWidth) << "without scrolling: the cell";
}

TEST_F(GfxTest, RotationComesBeforeScalingSoUnequalScalesShear) {
    Texture texture(device);
    ASSERT_TRUE(Succeeded(texture.LoadSpp(Picture("corp").c_str(), 16, 8, 0, 0, 0)));
    Sprite sprite(device);
    sprite.scaleX = 2;
    sprite.scaleY = 1;
    sprite.rotation = static_cast<float>(M_PI / 2);
    sprite.SetPosition(100, 200);
    ASSERT_TRUE(Succeeded(sprite.Begin()));
    sprite.Draw(texture, 0xFFFFFFFF);
    sprite.End();
    const auto quads = Present();
    ASSERT_EQ(quads.size(), 1u);
    // The 16 x 8 cell turned a quarter is 8 wide and 16 tall; then stretched twice along x: 16 x 16.
    const platform::PointF expected[4] = {{108, 192}, {108, 208}, {92, 208}, {92, 192}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[0].corners[static_cast<std::size_t>(i)].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(quads[0].corners[static_cast<std::size_t>(i)].y, expected[i].y, 1e-3) << i;
    }
}

TEST_F(GfxTest, BeginTwiceFailsAndAnUnloadedTextureDrawsNothing) {
    Sprite sprite(device);
    Texture empty(device);
    ASSERT_TRUE(Succeeded(sprite.Begin()));
    // The refused second call leaves the first one open, so the drawing and the single End below
    // still belong to it.
    EXPECT_TRUE(Failed(sprite.Begin()));
    sprite.Draw(empty, 0xFFFFFFFF);
    sprite.End();
    EXPECT_TRUE(Present().empty());
}

struct GlyphCase {
    unsigned char c;
    int code;
    int cell;
};

TEST(BitmapGlyphTest, CodesAndCells) {
    // The codes count ten to a row while the sheet has sixteen cells to a row, so the cell is code
    // / 10 * 16 + code % 10: 25 gives 2 * 16 + 5 = 37. Small letters begin a new row at 30,
    // leaving 26 to 29 unused by letters. Characters without a glyph of their own share code 75.
    const GlyphCase cases[] = {
        {'A', 0, 0},    {'Z', 25, 37},  {'a', 30, 48},  {'z', 55, 85},  {'0', 60, 96},  {'9', 69, 105},
        {'.', 70, 112}, {'-', 74, 116}, {'*', 75, 117}, {'<', 75, 117}, {'\r', 75, 117}, {0x82, 75, 117},
        {'/', 76, 118}, {'=', 90, 144}, {'\'', 84, 132}, {' ', 100, 160},
    };
    for (const GlyphCase& c : cases) {
        EXPECT_EQ(GlyphCode(c.c), c.code) << c.c;
        EXPECT_EQ(GlyphCell(c.code), c.cell) << c.c;
    }
}

TEST_F(GfxTest, BitmapTextCentresEachGlyphOnThePen) {
    BitmapText text(device);
    ASSERT_TRUE(text.IsOk());
    ASSERT_TRUE(Succeeded(text.DrawText("AB\nC", {100, 200}, 0xFFFFFFFF, 12, 0)));
    const auto quads = Present();
    ASSERT_EQ(quads.size(), 3u);
    // The pen moves 12 to the right after each glyph. A line break takes it back to x = 100 and 32
    // down. A, B and C are cells 0, 1 and 2 of the sheet, hence the source edges 0, 32 and 64.
    const float centres[3][2] = {{100, 200}, {112, 200}, {100, 232}};
    const int sourceLeft[3] = {0, 32, 64};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& q = quads[i];
        EXPECT_FLOAT_EQ((q.corners[0].x + q.corners[2].x) / 2, centres[i][0]) << i;
        EXPECT_FLOAT_EQ((q.corners[0].y + q.corners[2].y) / 2, centres[i][1]) << i;
        EXPECT_EQ(q.source.left, sourceLeft[i]) << i;
        EXPECT_EQ(q.source.right - q.source.left, 32);
    }
}

TEST_F(GfxTest, FillRectCoversTheRectangleEvenWhenMirrored) {
    RectPainter painter(device);
    ASSERT_TRUE(painter.IsOk());
    ASSERT_TRUE(Succeeded(painter.Begin()));
    painter.FillRect(0, 0, 1024, 768, 0x80000000);
    painter.FillRect(300, 50, 100, 10, 0xFF00FF00);  // right < left, bottom < top
    painter.End();
    const auto quads = Present();
    ASSERT_EQ(quads.size(), 2u);
    // Takes the smallest and largest coordinates over all corners, so the check holds whichever
    // corner the painter puts first, as it may for a mirrored rectangle.
    auto bounds = [](const platform::DisplayListRenderer::Quad& q) {
        float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
        for (const auto& p : q.corners) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
        return std::array<float, 4>{l, t, r, b};
    };
    EXPECT_EQ(bounds(quads[0]), (std::array<float, 4>{0, 0, 1024, 768}));
    EXPECT_EQ(bounds(quads[1]), (std::array<float, 4>{100, 10, 300, 50}));
    EXPECT_EQ(quads[0].colour, 0x80000000u);

    platform::Image frame;
    // Bounds alone would also fit a mirrored quad that is never filled, so the frame is painted
    // and looked at. Point (200, 30) lies in both rectangles and (50, 30) only in the dark one;
    // the mask leaves the alpha out.
    ASSERT_TRUE(Renderer().Rasterize(frame));
    EXPECT_EQ(PixelAt(frame, 200, 30) & 0x00FFFFFF, 0x0000FF00u);
    EXPECT_EQ(PixelAt(frame, 50, 30) & 0x00FFFFFF, 0x00000000u) << "the black screen darkened stays black";
}

TEST_F(GfxTest, TextFontDrawsEachLineFromTheLeftEdge) {
    TextFont font(device);
    ASSERT_TRUE(Succeeded(font.Create(12, 1000, "ＭＳ ゴシック")));
    ASSERT_TRUE(Succeeded(font.Begin()));
    font.DrawText("ボタン\nExit", platform::RectI{160, 160, 874, 618}, 0xFF0000FF);
    font.End();
    const auto quads = Present();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].corners[0].x, 160);
    EXPECT_FLOAT_EQ(quads[0].corners[0].y, 160);
    EXPECT_FLOAT_EQ(quads[1].corners[0].x, 160);
    // The second line starts one font height lower: 160 + 12 = 172.
    EXPECT_FLOAT_EQ(quads[1].corners[0].y, 172);
    EXPECT_EQ(quads[1].colour, 0xFF0000FFu);
}

TEST_F(GfxTest, TextCutInsideADoubleByteCharacterShowsOnlyWholeOnes) {
    TextFont font(device);
    ASSERT_TRUE(Succeeded(font.Create(70, 0, "ＭＳ 明朝")));
    const std::string title = "ソラ";
    ASSERT_EQ(title.size(), 4u) << "Shift-JIS: two bytes a character";
    ASSERT_TRUE(Succeeded(font.Begin()));
    // The rectangles have no width or height, yet text is expected from the second call, so they
    // give only the starting point and do not clip.
    font.DrawText(title.substr(0, 1).c_str(), platform::RectI{0, 0, 0, 0}, 0xFFFFFFFF);
    font.DrawText(title.substr(0, 3).c_str(), platform::RectI{0, 100, 0, 0}, 0xFFFFFFFF);
    font.End();
    const auto quads = Present();
    ASSERT_EQ(quads.size(), 1u) << "a lone lead byte draws nothing";
    // A full-width character is about as wide as the font is high, here 70, so a second one or a
    // replacement mark of that width would push the line past 100.
    const float width = quads[0].corners[1].x - quads[0].corners[0].x;
    EXPECT_GT(width, 30);
    EXPECT_LT(width, 100) << "one character, no replacement mark";
}

TEST_F(GfxTest, FontCacheIsDroppedWhenTheDisplayIsLost) {
    TextFont font(device);
    ASSERT_TRUE(Succeeded(font.Create(12, 1000, "ＭＳ ゴシック")));
    // Counted after the font is created, so that the differences below come from cached lines
    // alone. Each line drawn gets a texture of its own, which makes two for this text.
    const std::size_t texturesBefore = Renderer().TextureCount();
    ASSERT_TRUE(Succeeded(font.Begin()));
    font.DrawText("abc\ndef", platform::RectI{0, 0, 0, 0}, 0xFFFFFFFF);
    font.End();
    EXPECT_EQ(Present().size(), 2u);
    EXPECT_EQ(Renderer().TextureCount(), texturesBefore + 2);
    device.SetLost(true);
    Renderer().SetDeviceState(DeviceState::NotReset);
    ASSERT_TRUE(device.Restore());
    // The cache is emptied as part of Restore, and its textures are released with it, which brings
    // the count back to where it was before drawing.
    EXPECT_EQ(font.CachedLines(), 0u);
    EXPECT_EQ(Renderer().TextureCount(), texturesBefore);
    ASSERT_TRUE(Succeeded(font.Begin()));
    font.DrawText("abc", platform::RectI{0, 0, 0, 0}, 0xFFFFFFFF);
    font.End();
    EXPECT_EQ(Present().size(), 1u) << "rebuilt after the reset";
}

// Typed-out text fills the cache quickly; a full cache must not take away lines already drawn
// in the frame under way.
TEST_F(GfxTest, FullTextCacheStartsAgainOnlyBetweenFrames) {
    TextFont font(device);
    ASSERT_TRUE(Succeeded(font.Create(12, 1000, "ＭＳ ゴシック")));
    const std::size_t texturesBefore = Renderer().TextureCount();
    constexpr int kLines = 600;  // more than the cache holds
    // The start of a frame is the point at which a full cache may be emptied, so this test marks
    // its frames, unlike the ones above.
    ASSERT_TRUE(device.BeginFrame());
    ASSERT_TRUE(Succeeded(font.Begin()));
    // Every number is a different text, so no line can be served by the entry of another and the
    // cache really runs over.
    for (int i = 0; i < kLines; ++i) font.DrawText(std::to_string(i).c_str(), platform::RectI{0, i, 0, 0}, 0xFFFFFFFF);
    font.End();
    const auto quads = Present();
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(kLines));
    // Checked after presenting, because the recorded quads still name their textures then. Had the
    // cache been emptied in the middle of the frame, the early lines would have no pixels here.
    for (const auto& quad : quads) ASSERT_NE(Renderer().TexturePixels(quad.texture), nullptr) << "a drawn line lost its texture";

    // The next frame starts from an empty cache: only its own line is kept.
    ASSERT_TRUE(device.BeginFrame());
    ASSERT_TRUE(Succeeded(font.Begin()));
    font.DrawText("next", platform::RectI{0, 0, 0, 0}, 0xFFFFFFFF);
    font.End();
    ASSERT_EQ(Present().size(), 1u);
    EXPECT_EQ(font.CachedLines(), 1u);
    EXPECT_EQ(Renderer().TextureCount(), texturesBefore + 1);
}

}  // namespace
