// The SDL window on a bare X display of its own (Xvfb, no window manager), where full screen
// has to be the window covering the display, with a window manager's mark put on the display
// by the test, and with a real window manager (openbox) framing, placing and resizing it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_manager_check.h"
#include "platform/x_display_fixture.h"

namespace platform {
namespace {

constexpr int kDisplayWidth = OwnXDisplayTest::kDisplayWidth;
constexpr int kDisplayHeight = OwnXDisplayTest::kDisplayHeight;

using SdlWindowOnXTest = OwnXDisplayTest;

// SDL on the X11 video driver for one test, shut down after the window made on it.
struct X11Session {
    X11Session() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        SDL_Init(0);
    }
    ~X11Session() { SDL_Quit(); }
};

struct Placement {
    int x, y, w, h;
    bool sdlFullScreen;
    bool bordered;
};

Placement Place(SDL_Window* window) {
    Placement p{};
    SDL_GetWindowPosition(window, &p.x, &p.y);
    SDL_GetWindowSize(window, &p.w, &p.h);
    const Uint32 flags = SDL_GetWindowFlags(window);
    p.sdlFullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    p.bordered = (flags & SDL_WINDOW_BORDERLESS) == 0;
    return p;
}

// Full screen without a window manager: a borderless window over the whole display, SDL never
// asked for full screen (nobody would answer, and SDL would wait for the answer).
void ExpectCoversTheDisplayByItself(const Placement& p) {
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.w, kDisplayWidth);
    EXPECT_EQ(p.h, kDisplayHeight);
    EXPECT_FALSE(p.sdlFullScreen);
    EXPECT_FALSE(p.bordered);
}

void PressAltEnter(SdlWindow& window) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    for (int i = 0; i < 100 && window.PollEvent() != WindowEvent::None; ++i) {
    }
}

TEST_F(SdlWindowOnXTest, OnlyAWholeManagerMarkCountsAsAWindowManager) {
    const struct {
        const char* name;
        ManagerMarkKind mark;
        bool managed;
    } cases[] = {
        {"bare display", ManagerMarkKind::Absent, false},
        {"a manager's mark", ManagerMarkKind::Whole, true},
        {"the root names a window that does not name itself", ManagerMarkKind::NotNamingItself, false},
        {"the root names a window that is gone", ManagerMarkKind::NamingAWindowThatIsGone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ManagerMark mark(DisplayName(), c.mark);
        ASSERT_TRUE(mark.Opened());
        const X11Session session;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Window* window = SDL_CreateWindow("check", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        EXPECT_EQ(DisplayHasWindowManager(window), c.managed);
        SDL_DestroyWindow(window);
    }
}

TEST_F(SdlWindowOnXTest, WithoutAWindowManagerFullScreenCoversTheDisplayWithoutAskingForIt) {
    const X11Session session;
    SdlWindow window;
    ASSERT_TRUE(window.Create("bare", 1024, 768)) << SDL_GetError();
    ASSERT_FALSE(window.Concealed());

    ExpectCoversTheDisplayByItself(Place(window.Handle()));

    // 768 rows would run off the 720-row display: the largest window of the picture's shape
    // that it holds, in its middle.
    PressAltEnter(window);
    const Placement windowed = Place(window.Handle());
    EXPECT_EQ(windowed.w, 960);
    EXPECT_EQ(windowed.h, 720);
    EXPECT_EQ(windowed.x, (kDisplayWidth - 960) / 2);
    EXPECT_EQ(windowed.y, 0);
    EXPECT_TRUE(windowed.bordered);

    PressAltEnter(window);
    ExpectCoversTheDisplayByItself(Place(window.Handle()));
}

// The settings or --window ask for a window from the start; the settings' size bounds it.
TEST_F(SdlWindowOnXTest, AWindowAskedForAtStartOpensAsAWindowOfThePicturesShape) {
    const struct {
        const char* what;
        int maxWidth, maxHeight;
        int width, height;
    } cases[] = {
        {"the game's size does not fit 720 rows", 1024, 768, 960, 720},
        {"a smaller size from the settings", 800, 600, 800, 600},
        {"a size of another shape: the picture's shape inside it", 1000, 500, 664, 498},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const X11Session session;
        SdlWindow window;
        window.SetStartMode(false, c.maxWidth, c.maxHeight);
        ASSERT_TRUE(window.Create("windowed", 1024, 768)) << SDL_GetError();
        ASSERT_FALSE(window.Concealed());
        const Placement started = Place(window.Handle());
        EXPECT_EQ(started.w, c.width);
        EXPECT_EQ(started.h, c.height);
        EXPECT_EQ(started.x, (kDisplayWidth - c.width) / 2);
        EXPECT_TRUE(started.bordered);
        PressAltEnter(window);
        ExpectCoversTheDisplayByItself(Place(window.Handle()));
    }
}

TEST_F(SdlWindowOnXTest, WithAWindowManagerFullScreenIsAskedFor) {
    const ManagerMark mark(DisplayName(), ManagerMarkKind::Whole);
    ASSERT_TRUE(mark.Opened());
    const X11Session session;
    SdlWindow window;
    ASSERT_TRUE(window.Create("managed", 1024, 768)) << SDL_GetError();
    EXPECT_TRUE(Place(window.Handle()).sdlFullScreen);
    PressAltEnter(window);
    EXPECT_FALSE(Place(window.Handle()).sdlFullScreen);
    PressAltEnter(window);
    EXPECT_TRUE(Place(window.Handle()).sdlFullScreen);
}

struct Frame {
    int top, left, bottom, right;
};

Frame FrameOf(SDL_Window* window) {
    Frame f{};
    SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right);
    return f;
}

SDL_Rect UsableArea(SDL_Window* window) {
    SDL_Rect usable{};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable);
    return usable;
}

auto Looks(SDL_Window* window) {
    const Placement p = Place(window);
    const Frame f = FrameOf(window);
    return std::make_tuple(p.x, p.y, p.w, p.h, p.sdlFullScreen, p.bordered, f.top, f.left, f.bottom, f.right);
}

// The manager frames, places and resizes in its own time: the game's events are taken as the
// game takes them until the window has looked the same for a fifth of a second (three seconds
// at most).
void Settle(SdlWindow& window) {
    const Uint64 deadline = SDL_GetTicks64() + 3000;
    auto looks = Looks(window.Handle());
    Uint64 since = SDL_GetTicks64();
    while (SDL_GetTicks64() < deadline && SDL_GetTicks64() - since < 200) {
        for (int i = 0; i < 100 && window.PollEvent() != WindowEvent::None; ++i) {
        }
        SDL_Delay(10);
        const auto now = Looks(window.Handle());
        if (now != looks) {
            looks = now;
            since = SDL_GetTicks64();
        }
    }
}

// Full screen with a manager: SDL's own, over the whole display, panels included.
void ExpectFullScreenOver(SDL_Window* window, int width, int height) {
    const Placement p = Place(window);
    EXPECT_TRUE(p.sdlFullScreen);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.w, width);
    EXPECT_EQ(p.h, height);
}

// A display of the test's own with openbox looking after it. Missing() names what the machine
// lacks to make one (the test is skipped), Ready() once the manager shows windows.
class ManagedDisplay {
public:
    ManagedDisplay(int width, int height) : display_(width, height) {
        if (!display_.Name().empty()) manager_ = std::make_unique<RunningWindowManager>(display_.Name());
    }
    std::string Missing() const {
        if (!display_.Started()) return "no Xvfb to make an X display with";
        if (manager_ && !manager_->Started()) {
            return "no openbox to manage the X display with (scripts/install-deps.sh installs it)";
        }
        return "";
    }
    bool Ready() const { return manager_ && manager_->Ready(); }
    const std::string& Name() const { return display_.Name(); }

private:
    VirtualDisplay display_;
    std::unique_ptr<RunningWindowManager> manager_;
};

TEST(SdlWindowWithAWindowManagerTest, AltEnterOpensTheLargestWindowOfThePicturesShapeThatTheUsableAreaHolds) {
    const struct {
        const char* name;
        int width, height;
        int panel;  // a bottom panel's height, 0 for none
    } cases[] = {
        {"1280 x 800", 1280, 800, 0},
        {"1280 x 800 with a 40-pixel panel", 1280, 800, 40},
        {"1920 x 1080", 1920, 1080, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ManagedDisplay display(c.width, c.height);
        if (!display.Missing().empty()) GTEST_SKIP() << display.Missing();
        ASSERT_TRUE(display.Ready()) << "Xvfb gave no display or openbox showed no window on it";
        std::unique_ptr<BottomPanel> panel;
        if (c.panel > 0) {
            panel = std::make_unique<BottomPanel>(display.Name(), c.panel);
            ASSERT_TRUE(panel->Reserved()) << "openbox did not take the panel off the usable area";
        }
        const DisplayVariable variable(display.Name());
        const X11Session session;
        SdlWindow window;
        ASSERT_TRUE(window.Create("managed", 1024, 768)) << SDL_GetError();
        Settle(window);
        ExpectFullScreenOver(window.Handle(), c.width, c.height);

        PressAltEnter(window);
        Settle(window);
        const Placement windowed = Place(window.Handle());
        const Frame frame = FrameOf(window.Handle());
        const SDL_Rect usable = UsableArea(window.Handle());
        SCOPED_TRACE("usable " + std::to_string(usable.w) + " x " + std::to_string(usable.h) + ", window " +
                     std::to_string(windowed.w) + " x " + std::to_string(windowed.h) + " at " +
                     std::to_string(windowed.x) + "," + std::to_string(windowed.y) + ", frame " +
                     std::to_string(frame.top) + "/" + std::to_string(frame.left) + "/" +
                     std::to_string(frame.bottom) + "/" + std::to_string(frame.right));
        EXPECT_EQ(usable.h, c.height - c.panel);
        EXPECT_FALSE(windowed.sdlFullScreen);
        EXPECT_TRUE(windowed.bordered);
        EXPECT_NE(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_RESIZABLE, 0u) << "the player cannot resize it";
        EXPECT_GT(frame.top, 0) << "openbox gave the window no title bar";
        // The inside has the picture's shape and is no larger than the picture.
        EXPECT_EQ(windowed.w * 3, windowed.h * 4);
        EXPECT_LE(windowed.w, 1024);
        // Frame included, the window lies inside the usable area, centred in it.
        const int outerLeft = windowed.x - frame.left;
        const int outerTop = windowed.y - frame.top;
        const int outerWidth = windowed.w + frame.left + frame.right;
        const int outerHeight = windowed.h + frame.top + frame.bottom;
        EXPECT_LE(outerHeight, usable.h);
        EXPECT_LE(outerWidth, usable.w);
        EXPECT_GE(outerLeft, usable.x);
        EXPECT_GE(outerTop, usable.y);
        EXPECT_NEAR(outerLeft - usable.x, usable.x + usable.w - (outerLeft + outerWidth), 1);
        EXPECT_NEAR(outerTop - usable.y, usable.y + usable.h - (outerTop + outerHeight), 1);
        // And it is the largest such window: one step (4 x 3) more would not fit.
        EXPECT_TRUE(windowed.w == 1024 || outerWidth + 4 > usable.w || outerHeight + 3 > usable.h)
            << windowed.w << " x " << windowed.h << " could have grown";
        if (c.width == 1920) {
            EXPECT_EQ(windowed.w, 1024);
            EXPECT_EQ(windowed.h, 768);
        }

        PressAltEnter(window);
        Settle(window);
        ExpectFullScreenOver(window.Handle(), c.width, c.height);

        // The frame is known from now on: the second window is the same as the first.
        PressAltEnter(window);
        Settle(window);
        const Placement again = Place(window.Handle());
        EXPECT_EQ(std::tie(again.x, again.y, again.w, again.h), std::tie(windowed.x, windowed.y, windowed.w, windowed.h));
    }
}

// SDL gives a manager 100 ms to change a window it asks to make full screen, sleeping 10 ms at a
// time; a window that already covers the display never changes, and every start would sleep
// the whole of it. The fastest of five starts shows whether the wait is there, whatever else
// the machine is doing at the time: with it, none can be under 100 ms.
TEST(SdlWindowWithAWindowManagerTest, AFullScreenStartDoesNotWaitForTheManager) {
    const ManagedDisplay display(1280, 800);
    if (!display.Missing().empty()) GTEST_SKIP() << display.Missing();
    ASSERT_TRUE(display.Ready()) << "Xvfb gave no display or openbox showed no window on it";
    const DisplayVariable variable(display.Name());
    const X11Session session;
    Uint64 fastest = ~Uint64{0};
    for (int attempt = 0; attempt < 5; ++attempt) {
        SdlWindow window;
        const Uint64 start = SDL_GetTicks64();
        ASSERT_TRUE(window.Create("quick", 1024, 768)) << SDL_GetError();
        fastest = std::min(fastest, SDL_GetTicks64() - start);
        Settle(window);
        ExpectFullScreenOver(window.Handle(), 1280, 800);
    }
    EXPECT_LT(fastest, 95u) << "making the window waited for the manager";
}

// Where the picture is in the window: the box of the pixels in its colour, and whether that
// box is solid and everything around it black.
struct PictureBox {
    int left = -1, top = -1, right = -1, bottom = -1;  // right and bottom exclusive
    bool solid = false;
    bool blackAround = false;
};

PictureBox FindPicture(const WindowPixels& pixels, std::uint32_t colour) {
    PictureBox box;
    long inColour = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.At(x, y) != colour) continue;
            ++inColour;
            if (box.left < 0 || x < box.left) box.left = x;
            if (box.top < 0) box.top = y;
            box.right = std::max(box.right, x + 1);
            box.bottom = y + 1;
        }
    }
    if (inColour == 0) return box;
    box.solid = inColour == static_cast<long>(box.right - box.left) * (box.bottom - box.top);
    long black = 0;
    for (const std::uint32_t pixel : pixels.rgb) black += pixel == 0;
    box.blackAround = black == static_cast<long>(pixels.rgb.size()) - inColour;
    return box;
}

TEST(SdlWindowWithAWindowManagerTest, AResizedWindowShowsThePictureWholeCentredWithBars) {
    const ManagedDisplay display(1280, 800);
    if (!display.Missing().empty()) GTEST_SKIP() << display.Missing();
    ASSERT_TRUE(display.Ready()) << "Xvfb gave no display or openbox showed no window on it";
    const DisplayVariable variable(display.Name());
    const X11Session session;
    SdlWindow window;
    ASSERT_TRUE(window.Create("resized", 1024, 768)) << SDL_GetError();
    SdlRenderer renderer(window);
    window.AddEventSink(&renderer);
    Image green;
    green.width = green.height = 1;
    green.rgba = {0, 255, 0, 255};
    const TextureId picture = renderer.CreateTexture(std::move(green));
    ASSERT_NE(picture, 0u);
    PressAltEnter(window);
    Settle(window);
    const unsigned long xWindow = XWindowOf(window.Handle());
    ASSERT_NE(xWindow, 0u);

    const struct {
        const char* name;
        int width, height;
        bool byThePlayer;  // through the manager as a drag would, else SDL_SetWindowSize
    } cases[] = {
        {"wider than the picture, by the player", 900, 500, true},
        {"taller than the picture, by the player", 600, 700, true},
        {"wider than the picture, by SDL", 1000, 600, false},
        {"the picture's own shape, by SDL", 800, 600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.byThePlayer) {
            ASSERT_TRUE(ResizeFromOutside(display.Name(), xWindow, c.width, c.height));
        } else {
            SDL_SetWindowSize(window.Handle(), c.width, c.height);
        }
        Settle(window);
        int w = 0, h = 0;
        SDL_GetWindowSize(window.Handle(), &w, &h);
        ASSERT_EQ(std::tie(w, h), std::tie(c.width, c.height)) << "the window was not resized";

        // A frame as the game draws one: cleared to black, the whole 1024 x 768 picture drawn.
        ASSERT_TRUE(renderer.BeginFrame());
        renderer.Clear(0xFF000000);
        const PointF corners[4] = {{0, 0}, {1024, 0}, {1024, 768}, {0, 768}};
        renderer.DrawQuad(picture, {0, 0, 1, 1}, corners, 0xFFFFFFFF);
        renderer.EndFrame();
        ASSERT_EQ(renderer.Present(), PresentResult::Ok);

        WindowPixels pixels;
        ASSERT_TRUE(ReadWindowPixels(display.Name(), xWindow, pixels));
        ASSERT_EQ(std::tie(pixels.width, pixels.height), std::tie(c.width, c.height));
        const PictureBox box = FindPicture(pixels, 0x00FF00);
        ASSERT_GE(box.left, 0) << "no picture in the window";
        EXPECT_TRUE(box.solid);
        EXPECT_TRUE(box.blackAround) << "the bars are not black";
        // As large as the window allows with its shape kept, and centred.
        const double scale = std::min(c.width / 1024.0, c.height / 768.0);
        EXPECT_NEAR(box.right - box.left, 1024 * scale, 1);
        EXPECT_NEAR(box.bottom - box.top, 768 * scale, 1);
        EXPECT_NEAR(box.left, c.width - box.right, 1);
        EXPECT_NEAR(box.top, c.height - box.bottom, 1);
    }
}

}  // namespace
}  // namespace platform
