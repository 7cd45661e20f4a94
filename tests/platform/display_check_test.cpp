#include "platform/sdl/display_check.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

constexpr const char* kUnsetBoth =
    "tessaloon: no display found (DISPLAY and WAYLAND_DISPLAY are unset); set SDL_VIDEODRIVER to choose a video driver";

// The drivers that show nothing are refused unless the player asked for a driver; whatever
// shows a picture goes on, and the line names what the environment held and, where a display
// was named, what SDL said.
TEST(DisplayCheckTest, DriversThatShowNothingAreRefusedUnlessAskedFor) {
    struct Case {
        DisplayEnvironment environment;
        const char* picked;
        const char* refusal;  // nullptr: the game goes on
        const char* sdlError = "";
    };
    const Case cases[] = {
        {{"", "", ""}, "offscreen", kUnsetBoth},
        {{"", "", ""}, "dummy", kUnsetBoth},
        {{"", "", ""}, "offscreen", kUnsetBoth, "no display named: SDL's word adds nothing"},
        {{"", ":0", ""}, "x11", nullptr},
        {{"", "", "wayland-0"}, "wayland", nullptr},
        {{"", "", ""}, "KMSDRM", nullptr},
        {{"offscreen", "", ""}, "offscreen", nullptr},
        {{"dummy", ":0", ""}, "dummy", nullptr},
        {{"", ":99", ""}, "offscreen",
         "tessaloon: no display found (none answered at DISPLAY=:99); set SDL_VIDEODRIVER to choose a video driver"},
        {{"", ":21", ""}, "offscreen",
         "tessaloon: no display found (none answered at DISPLAY=:21; SDL: x11 not available); set SDL_VIDEODRIVER "
         "to choose a video driver",
         "x11 not available"},
        {{"", ":1", "wayland-1"}, "dummy",
         "tessaloon: no display found (none answered at DISPLAY=:1, WAYLAND_DISPLAY=wayland-1); set SDL_VIDEODRIVER "
         "to choose a video driver"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picked) + " asked '" + c.environment.requestedDriver + "' DISPLAY '" +
                     c.environment.x11Display + "' WAYLAND_DISPLAY '" + c.environment.waylandDisplay + "'");
        const DisplayVerdict verdict = JudgeVideoDriver(c.environment, c.picked, c.sdlError);
        EXPECT_EQ(verdict.goOn, c.refusal == nullptr);
        EXPECT_EQ(verdict.message, c.refusal ? c.refusal : "");
    }
}

// A named display that misses SDL's first call is tried again, quitting and starting the video
// each time, for about a second; one that answers late is taken, and the refusal after the last
// try carries SDL's error of that try. Nothing is tried twice when no display is named, when the
// player asked for a driver, or when SDL could not start its video at all.
TEST(DisplayCheckTest, ANamedDisplayIsTriedAgainBeforeItIsRefused) {
    const VideoStart offscreen{true, "offscreen", "first"};
    const VideoStart lastOffscreen{true, "offscreen", "x11 not available"};
    const VideoStart x11{true, "x11", ""};
    const VideoStart failed{false, "", "no video"};
    const DisplayEnvironment x11Named{"", ":21", ""};
    const DisplayEnvironment waylandNamed{"", "", "wayland-0"};
    const std::vector<VideoStart> neverAnswers(kVideoStartAttempts - 1, offscreen);
    std::vector<VideoStart> lastTry = neverAnswers;
    lastTry.push_back(lastOffscreen);
    std::vector<VideoStart> answersLast = neverAnswers;
    answersLast.push_back({true, "wayland", ""});
    struct Case {
        const char* what;
        DisplayEnvironment environment;
        std::vector<VideoStart> starts;  // what SDL gives, start after start
        int startsMade;
        bool goOn;
        const char* refusalEnd = "";
    };
    const Case cases[] = {
        {"answers at once", x11Named, {x11}, 1, true},
        {"answers on the third start", x11Named, {offscreen, offscreen, x11}, 3, true},
        {"answers on the last start", waylandNamed, answersLast, kVideoStartAttempts, true},
        {"never answers", x11Named, lastTry, kVideoStartAttempts, false,
         "(none answered at DISPLAY=:21; SDL: x11 not available); set SDL_VIDEODRIVER to choose a video driver"},
        {"no display named", {"", "", ""}, {offscreen, x11}, 1, false,
         "(DISPLAY and WAYLAND_DISPLAY are unset); set SDL_VIDEODRIVER to choose a video driver"},
        {"a driver asked for", {"offscreen", ":21", ""}, {offscreen, x11}, 1, true},
        {"the video cannot start", x11Named, {failed, x11}, 1, true},
        {"the video cannot start on a later try", x11Named, {offscreen, failed, x11}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int made = 0;
        int paused = 0;
        int pauses = 0;
        const DisplayVerdict verdict = StartVideo(
            c.environment,
            [&] { return c.starts.at(static_cast<std::size_t>(made++)); },
            [&](int milliseconds) {
                paused += milliseconds;
                ++pauses;
            });
        EXPECT_EQ(made, c.startsMade);
        EXPECT_EQ(pauses, made - 1) << "a pause between two starts, none after the last";
        EXPECT_EQ(verdict.goOn, c.goOn);
        if (c.goOn) {
            EXPECT_EQ(verdict.message, "");
        } else {
            EXPECT_TRUE(verdict.message.ends_with(c.refusalEnd)) << verdict.message;
        }
        if (made == kVideoStartAttempts) {
            EXPECT_GE(paused, 500) << "long enough for a busy display to answer";
            EXPECT_LE(paused, 1500) << "short enough that nobody waits on a display that is not there";
        }
    }
}

}  // namespace
}  // namespace platform
