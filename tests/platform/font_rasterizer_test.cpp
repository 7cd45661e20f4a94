/*
 * Exercises TtfFontRasterizer from font lookup to pixels: a face name and cell height go into
 * OpenFont, and the id it returns is used for LineHeight, RenderLine and CloseFont. Id 0 means the
 * font could not be opened, so tests stop there before drawing with it. Each test builds its own
 * rasterizer, so ids and open counts do not carry over between tests. Glyph shapes are judged
 * through CoveredPixels and not against stored pictures.
 */
#include "platform/ttf_font_rasterizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

std::string U8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

int CoveredPixels(const Image& image) {
    int covered = 0;
    // Starts at 3 and steps by 4 to visit the alpha byte of each RGBA pixel; any alpha above zero
    // counts as covered, so faint edges count too.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) covered += image.rgba[i] > 0;
    return covered;
}

TEST(FontRasterizerTest, GameFacesMapToTheJapaneseFonts) {
    struct Case {
        std::string face;
        std::string family;
    };
    const Case cases[] = {
        {U8(u8"ＭＳ ゴシック"), "IPAGothic"},
        {U8(u8"ＭＳ 明朝"), "IPAMincho"},
    };
    TtfFontRasterizer fonts;
    for (const Case& c : cases) EXPECT_EQ(fonts.FamilyFor(c.face), c.family) << c.family;
    // An unknown face must still yield some family name, not an empty string.
    EXPECT_FALSE(fonts.FamilyFor("Some Face Nobody Installed").empty());
}

TEST(FontRasterizerTest, TitleTextFillsTheRequestedCellHeight) {
    TtfFontRasterizer fonts;
    const FontId id = fonts.OpenFont(U8(u8"ＭＳ 明朝"), 70, 0);
    ASSERT_NE(id, 0);
    EXPECT_LE(std::abs(fonts.LineHeight(id) - 70), 1);

    Image line;
    ASSERT_TRUE(fonts.RenderLine(id, U8(u8"ソラミルカ"), line));
    EXPECT_EQ(line.height, fonts.LineHeight(id));
    // Five full-width letters are each about as wide as the cell is high.
    EXPECT_GT(line.width, 5 * 70 * 3 / 4);
    // Integer bounds of 262 and 437 around the ideal width of 350 pixels leave room for side
    // bearings and rounding.
    EXPECT_LT(line.width, 5 * 70 * 5 / 4);
    ASSERT_EQ(line.rgba.size(), static_cast<std::size_t>(line.width) * line.height * 4);
    const int covered = CoveredPixels(line);
    EXPECT_GT(covered, line.width * line.height / 20);
    EXPECT_LT(covered, line.width * line.height);
    for (std::size_t i = 0; i < line.rgba.size(); i += 4) {
        // Colour is checked just where something was drawn; glyphs must be pure white, with their
        // shape carried by alpha alone.
        if (line.rgba[i + 3] == 0) continue;
        ASSERT_EQ(line.rgba[i], 255);
        ASSERT_EQ(line.rgba[i + 1], 255);
        ASSERT_EQ(line.rgba[i + 2], 255);
    }
}

TEST(FontRasterizerTest, HeightsFollowTheRequest) {
    TtfFontRasterizer fonts;
    for (int height : {12, 20, 70}) {
        const FontId id = fonts.OpenFont(U8(u8"ＭＳ ゴシック"), height, 1000);
        ASSERT_NE(id, 0) << height;
        EXPECT_LE(std::abs(fonts.LineHeight(id) - height), 1) << height;
        fonts.CloseFont(id);
    }
}

TEST(FontRasterizerTest, HeavyWeightDrawsBolderGlyphs) {
    TtfFontRasterizer fonts;
    const FontId regular = fonts.OpenFont(U8(u8"ＭＳ ゴシック"), 20, 400);
    const FontId bold = fonts.OpenFont(U8(u8"ＭＳ ゴシック"), 20, 1000);
    ASSERT_NE(regular, 0);
    ASSERT_NE(bold, 0);
    EXPECT_NE(regular, bold);
    Image thin, thick;
    ASSERT_TRUE(fonts.RenderLine(regular, U8(u8"ゲーム"), thin));
    ASSERT_TRUE(fonts.RenderLine(bold, U8(u8"ゲーム"), thick));
    EXPECT_GT(CoveredPixels(thick), CoveredPixels(thin));
}

TEST(FontRasterizerTest, SameFontIsSharedUntilEveryOpenIsClosed) {
    TtfFontRasterizer fonts;
    const FontId first = fonts.OpenFont(U8(u8"ＭＳ ゴシック"), 12, 1000);
    const FontId second = fonts.OpenFont(U8(u8"ＭＳ ゴシック"), 12, 1000);
    EXPECT_EQ(first, second);
    // Both opens returned one id, so the first close must leave the font usable; the second makes
    // the id invalid, after which its line height is 0.
    fonts.CloseFont(first);
    Image line;
    EXPECT_TRUE(fonts.RenderLine(second, "A", line));
    fonts.CloseFont(second);
    EXPECT_FALSE(fonts.RenderLine(second, "A", line));
    EXPECT_EQ(fonts.LineHeight(second), 0);
}

TEST(FontRasterizerTest, EmptyLineHasNoWidth) {
    TtfFontRasterizer fonts;
    const FontId id = fonts.OpenFont(U8(u8"ＭＳ ゴシック"), 12, 0);
    ASSERT_NE(id, 0);
    // Starts with a filled 3 x 3 picture (3 * 3 * 4 = 36 bytes) to show that old contents are
    // cleared, not left behind.
    Image line{3, 3, std::vector<std::uint8_t>(36)};
    ASSERT_TRUE(fonts.RenderLine(id, "", line));
    EXPECT_EQ(line.width, 0);
    EXPECT_TRUE(line.rgba.empty());
}

TEST(FontRasterizerTest, RefusesImpossibleRequests) {
    TtfFontRasterizer fonts;
    EXPECT_EQ(fonts.OpenFont(U8(u8"ＭＳ ゴシック"), 0, 0), 0);
    Image line;
    EXPECT_FALSE(fonts.RenderLine(12345, "A", line));
}

}  // namespace
}  // namespace platform
