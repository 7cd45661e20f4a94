/*
 * Checks the platform that runs without a display, covering PNG saving, the window's event queue
 * and keyboard acquisition. Tests drive it from two sides: Services() gives the interfaces a
 * program reads from, while Window() and Keyboard() inject events and key states. Both sides share
 * one HeadlessPlatform, so what is pushed on one must show up on the other.
 */
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(HeadlessPlatformTest, SavedPngReadsBackWithTheSamePixels) {
    HeadlessPlatform headless;
    const fs::path path = fs::temp_directory_path() / "tess_headless_save.png";
    // The last pixel has zero alpha but a real colour, so losing colour under transparency would
    // fail the comparison.
    const Image image{3, 1, {1, 2, 3, 255, 40, 50, 60, 128, 200, 210, 220, 0}};
    ASSERT_TRUE(headless.SavePng(image, path.string()));

    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    fs::remove(path);
    Image decoded;
    std::string error;
    ASSERT_TRUE(headless.Images().Decode(bytes.data(), bytes.size(), decoded, error)) << error;
    EXPECT_EQ(decoded.width, 3);
    EXPECT_EQ(decoded.rgba, image.rgba);
}

TEST(HeadlessPlatformTest, SavePngReportsWhatCannotBeWritten) {
    HeadlessPlatform headless;
    const Image image{1, 1, {0, 0, 0, 255}};
    EXPECT_FALSE(headless.SavePng(image, "/nonexistent-folder/shot.png"));
    // A 2 x 2 picture needs 16 bytes and has 4, so it must be refused although the folder is
    // writable.
    EXPECT_FALSE(headless.SavePng(Image{2, 2, {0, 0, 0, 255}}, (fs::temp_directory_path() / "bad.png").string()));
}

TEST(HeadlessPlatformTest, DestroyedWindowQuitsAfterWhatWasQueued) {
    HeadlessPlatform headless;
    Window& window = *headless.Services().window;
    ASSERT_TRUE(window.Create("title", 1024, 768));
    headless.Window().PushEvent(WindowEvent::Deactivated);
    window.Destroy();
    // A repeated Destroy must not queue a second Quit: the queue below holds Deactivated, one
    // Quit, then None.
    window.Destroy();
    EXPECT_FALSE(window.Exists());
    const WindowEvent expected[] = {WindowEvent::Deactivated, WindowEvent::Quit, WindowEvent::None};
    for (WindowEvent e : expected) EXPECT_EQ(window.PollEvent(), e);
}

TEST(HeadlessPlatformTest, KeyboardReportsNotAcquiredUntilAcquiredAgain) {
    HeadlessPlatform headless;
    KeyboardSource& keyboard = *headless.Services().keyboard;
    headless.Keyboard().SetKey(key::Up, true);
    headless.Keyboard().LoseAcquisition();
    std::array<std::uint8_t, 256> state{};
    EXPECT_EQ(keyboard.Read(state), ReadResult::NotAcquired);
    // Reading again does not regain the keyboard; that takes Acquire, after which the key set
    // before the loss is still down.
    EXPECT_EQ(keyboard.Read(state), ReadResult::NotAcquired);
    ASSERT_TRUE(keyboard.Acquire());
    ASSERT_EQ(keyboard.Read(state), ReadResult::Ok);
    EXPECT_EQ(state[key::Up], 0x80);
    EXPECT_EQ(state[key::Down], 0);
}

}  // namespace
}  // namespace platform
