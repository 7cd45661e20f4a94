/*
 * Checks that FitPicture keeps a 1024 x 768 picture's 4 to 3 shape in whole steps of 4 x 3,
 * between one step and the full picture.
 */
#include "platform/sdl/window_fit.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FitPictureTest, LargestWholeStepOfThePicturesShapeThatTheRoomHolds) {
    const struct {
        const char* name;
        WindowSize room;
        WindowSize fitted;
    } cases[] = {
        {"room of the picture's own size", {1024, 768}, {1024, 768}},
        {"more room than the picture needs: never larger than the picture", {1918, 1050}, {1024, 768}},
        {"short room: 760 is no multiple of 3, the shape stays exact", {1278, 760}, {1012, 759}},
        {"narrow room: the width decides", {801, 1000}, {800, 600}},
        {"wide, low room: the height decides", {2000, 301}, {400, 300}},
        {"no room at all: one step", {-6, 10}, {4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Room of 1278 x 760 holds 319 steps across but 253 down; the smaller count gives 1012 x
        // 759.
        const WindowSize fitted = FitPicture({1024, 768}, c.room);
        EXPECT_EQ(fitted.width, c.fitted.width);
        EXPECT_EQ(fitted.height, c.fitted.height);
    }
}

}  // namespace
}  // namespace platform
