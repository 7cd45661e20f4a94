#include "platform/sdl/display_check.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr const char* kUnsetBoth =
    "tessaloon: no display found (DISPLAY and WAYLAND_DISPLAY are unset); set SDL_VIDEODRIVER to choose a video driver";

// The drivers that show nothing are refused unless the player asked for a driver; whatever
// shows a picture goes on, and the line names what the environment held.
TEST(DisplayCheckTest, DriversThatShowNothingAreRefusedUnlessAskedFor) {
    struct Case {
        DisplayEnvironment environment;
        const char* picked;
        const char* refusal;  // nullptr: the game goes on
    };
    const Case cases[] = {
        {{"", "", ""}, "offscreen", kUnsetBoth},
        {{"", "", ""}, "dummy", kUnsetBoth},
        {{"", ":0", ""}, "x11", nullptr},
        {{"", "", "wayland-0"}, "wayland", nullptr},
        {{"", "", ""}, "KMSDRM", nullptr},
        {{"offscreen", "", ""}, "offscreen", nullptr},
        {{"dummy", ":0", ""}, "dummy", nullptr},
        {{"", ":99", ""}, "offscreen",
         "tessaloon: no display found (none answered at DISPLAY=:99); set SDL_VIDEODRIVER to choose a video driver"},
        {{"", ":1", "wayland-1"}, "dummy",
         "tessaloon: no display found (none answered at DISPLAY=:1, WAYLAND_DISPLAY=wayland-1); set SDL_VIDEODRIVER "
         "to choose a video driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picked) + " asked '" + c.environment.requestedDriver + "' DISPLAY '" +
                     c.environment.x11Display + "' WAYLAND_DISPLAY '" + c.environment.waylandDisplay + "'");
        const DisplayVerdict verdict = JudgeVideoDriver(c.environment, c.picked);
        EXPECT_EQ(verdict.goOn, c.refusal == nullptr);
        EXPECT_EQ(verdict.message, c.refusal ? c.refusal : "");
    }
}

}  // namespace
}  // namespace platform
