/*
 * Checks how a screenshot is named and that one press of F12 writes one picture, equal to the
 * frame on show. The second test runs the app and counts the files in its screenshots folder after
 * a press, a hold and a second press.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/screenshot_key.h"
#include "app_fixture.h"
#include "platform/input_sources.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

std::vector<std::string> Screenshots(const std::string& folder) {
    std::vector<std::string> names;
    // Iterating a folder that does not exist would throw; before the first picture it counts as
    // empty.
    if (!std::filesystem::is_directory(folder)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().string());
    return names;
}

TEST(ScreenshotKeyTest, NamedByDateAndTime) {
    // std::tm counts years from 1900 and months from 0, so month 0 must come out as 01.
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 0;
    time.tm_mday = 5;
    time.tm_hour = 7;
    time.tm_min = 4;
    time.tm_sec = 9;
    EXPECT_EQ(ScreenshotBaseName(time), "2026-01-05_07-04-09");
}

TEST(ScreenshotKeyTest, EachPressOfF12WritesTheFrameOnce) {
    AppFixture f;
    for (int i = 0; i < 15; ++i) f.Frame();  // past the title's fade-in
    const std::string folder = f.dir.File("screenshots");
    EXPECT_TRUE(Screenshots(folder).empty());

    f.Frame({key::F12});
    platform::Image presented;
    ASSERT_TRUE(f.hp.Renderer().Rasterize(presented));
    const auto first = Screenshots(folder);
    ASSERT_EQ(first.size(), 1u);
    platform::Image shot;
    std::string error;
    const auto bytes = ReadBytes(first.front());
    ASSERT_TRUE(f.hp.Images().Decode(bytes.data(), bytes.size(), shot, error)) << error;
    EXPECT_EQ(shot.width, 1024);
    EXPECT_EQ(shot.height, 768);
    EXPECT_EQ(shot.rgba, presented.rgba) << "the picture is the frame that was shown";

    f.Frame({key::F12});
    EXPECT_EQ(Screenshots(folder).size(), 1u) << "holding F12 takes one picture";
    // The release makes the next F12 a new press.
    f.Frame();
    f.Frame({key::F12});
    EXPECT_EQ(Screenshots(folder).size(), 2u) << "a second press, within the same second or not, keeps both";
}

}  // namespace
