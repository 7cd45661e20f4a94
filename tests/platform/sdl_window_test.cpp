// The SDL window on a bare X display of its own (Xvfb, no window manager), where full screen
// has to be the window covering the display, and with a window manager's mark put on the
// display by the test.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_manager_check.h"
#include "platform/x_display_fixture.h"

namespace platform {
namespace {

constexpr int kDisplayWidth = 1280;
constexpr int kDisplayHeight = 720;

class SdlWindowOnXTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_ = std::make_unique<VirtualDisplay>(kDisplayWidth, kDisplayHeight); }
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override {
        if (!display_->Started()) GTEST_SKIP() << "no Xvfb to make an X display with";
        ASSERT_FALSE(display_->Name().empty()) << "Xvfb ran but gave no display";
        const char* previous = std::getenv("DISPLAY");
        if (previous) previousDisplay_ = previous;
        hadDisplay_ = previous != nullptr;
        setenv("DISPLAY", display_->Name().c_str(), 1);
    }
    void TearDown() override {
        if (hadDisplay_) {
            setenv("DISPLAY", previousDisplay_.c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }

    static std::unique_ptr<VirtualDisplay> display_;
    std::string previousDisplay_;
    bool hadDisplay_ = false;
};

std::unique_ptr<VirtualDisplay> SdlWindowOnXTest::display_;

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
        const ManagerMark mark(display_->Name(), c.mark);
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

    PressAltEnter(window);
    const Placement windowed = Place(window.Handle());
    EXPECT_EQ(windowed.w, 1024);
    EXPECT_EQ(windowed.h, 768);
    EXPECT_TRUE(windowed.bordered);

    PressAltEnter(window);
    ExpectCoversTheDisplayByItself(Place(window.Handle()));
}

TEST_F(SdlWindowOnXTest, WithAWindowManagerFullScreenIsAskedFor) {
    const ManagerMark mark(display_->Name(), ManagerMarkKind::Whole);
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

}  // namespace
}  // namespace platform
