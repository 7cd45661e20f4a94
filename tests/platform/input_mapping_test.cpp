/*
 * Tables of known pairs pin down the conversions from keyboard scancodes to key codes and from raw
 * joystick axis values to a range of -1000 to 1000. Both are plain functions of their argument, so
 * cases are independent and their order does not matter.
 */
#include "platform/sdl/input_mapping.h"

#include <gtest/gtest.h>

#include "platform/input_sources.h"

namespace platform {
namespace {

// Scancodes are USB keyboard usage numbers, written out here from that standard.
TEST(InputMappingTest, KeysTheGameReadsHaveTheirCodes) {
    struct Case {
        const char* name;
        int usage;
        int key;
    };
    const Case cases[] = {
        {"Up", 82, key::Up},       {"Down", 81, key::Down},     {"Left", 80, key::Left},
        {"Right", 79, key::Right}, {"Z", 29, key::Z},           {"X", 27, key::X},
        {"C", 6, key::C},          {"Return", 40, key::Return}, {"Escape", 41, key::Escape},
        {"F3", 60, key::F3},       {"A", 4, 0x1E},              {"Q", 20, 0x10},
        {"1", 30, 0x02},           {"0", 39, 0x0B},             {"F1", 58, 0x3B},
        {"F10", 67, 0x44},         {"Space", 44, 0x39},         {"KeypadEnter", 88, 0x9C},
    };
    for (const Case& c : cases) EXPECT_EQ(GameKeyFromScancode(c.usage), c.key) << c.name;
}

TEST(InputMappingTest, UnknownScancodesHaveNoCode) {
    // Zero is the answer for "no code"; negative and very large numbers must give it too, rather
    // than index outside a table.
    for (int usage : {-1, 0, 1000, 0x7FFFFFFF}) EXPECT_EQ(GameKeyFromScancode(usage), 0) << usage;
}

TEST(InputMappingTest, AxisReachesBothEndsAndKeepsTheMiddle) {
    struct Case {
        int raw;
        int scaled;
    };
    const Case cases[] = {
        {-32768, -1000}, {32767, 1000}, {0, 0}, {16384, 500}, {-16384, -500}, {-16417, -501}, {16417, 501},
    };
    // The raw range reaches one step further below zero than above, yet both ends must give a full
    // 1000. For 16417 the scaled value is about 501.02, so 501 is expected, and -16417 must mirror
    // it.
    for (const Case& c : cases) EXPECT_EQ(ScaleJoystickAxis(c.raw), c.scaled) << c.raw;
}

}  // namespace
}  // namespace platform
