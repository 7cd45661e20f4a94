#pragma once
// An X display of a test's own, the test fixture that points DISPLAY at one, and the mark a
// window manager leaves on one. Xlib stays inside the source file: its macros (None, Window,
// Bool) would clash with the game's names.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Window;

namespace platform {

// An X server (Xvfb) on a display number it picks itself. Started() is false when there is no
// Xvfb to run; Name() is empty when it ran but gave no display.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Started() const { return pid_ > 0; }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// DISPLAY names a display of the test's own while it lives; the old value, or none, comes back.
class DisplayVariable {
public:
    explicit DisplayVariable(const std::string& name);
    ~DisplayVariable();
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;

private:
    std::string previous_;
    bool had_ = false;
};

// A test suite on an X display of its own, wider than 4:3, that DISPLAY names during each test.
// A test is skipped when there is no Xvfb to run.
class OwnXDisplayTest : public ::testing::Test {
public:
    static constexpr int kDisplayWidth = 1280;
    static constexpr int kDisplayHeight = 720;

protected:
    static void SetUpTestSuite() { display_ = std::make_unique<VirtualDisplay>(kDisplayWidth, kDisplayHeight); }
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override {
        if (!display_->Started()) GTEST_SKIP() << "no Xvfb to make an X display with";
        ASSERT_FALSE(display_->Name().empty()) << "Xvfb ran but gave no display";
        variable_.emplace(display_->Name());
    }
    void TearDown() override { variable_.reset(); }
    // Whether SetUp left the test to run on the display.
    bool Ready() const { return variable_.has_value(); }

    static const std::string& DisplayName() { return display_->Name(); }

private:
    static inline std::unique_ptr<VirtualDisplay> display_;
    std::optional<DisplayVariable> variable_;
};

// What a window manager keeping the desktop conventions leaves on the display: the root
// window names a window of the manager's, which names itself.
enum class ManagerMarkKind { Absent, Whole, NotNamingItself, NamingAWindowThatIsGone };

// Puts the mark on the display for as long as it lives.
class ManagerMark {
public:
    ManagerMark(const std::string& display, ManagerMarkKind kind);
    ~ManagerMark();
    ManagerMark(const ManagerMark&) = delete;
    ManagerMark& operator=(const ManagerMark&) = delete;

    bool Opened() const { return display_ != nullptr; }

private:
    void* display_;
};

// A real window manager (openbox) looking after the display. Started() is false when there is
// none to run; Ready() once it has shown a window of the test's. Openbox may leave an event it
// has already read unhandled until the next one arrives (a window asking to be shown would wait
// for the mouse to move), so a thread touches a property of the root window every 20 ms while
// it runs, as the traffic of a desktop in use would.
class RunningWindowManager {
public:
    explicit RunningWindowManager(const std::string& display);
    ~RunningWindowManager();
    RunningWindowManager(const RunningWindowManager&) = delete;
    RunningWindowManager& operator=(const RunningWindowManager&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Ready() const { return ready_; }

private:
    void Nudge(std::string display);

    pid_t pid_ = -1;
    bool ready_ = false;
    std::atomic<bool> stopNudging_{false};
    std::thread nudger_;
};

struct AreaOnScreen {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A panel along the bottom of the screen, reserving its height the way desktop panels do
// (_NET_WM_STRUT_PARTIAL). Reserved() once the manager has taken it off the usable area.
class BottomPanel {
public:
    BottomPanel(const std::string& display, int height);
    ~BottomPanel();
    BottomPanel(const BottomPanel&) = delete;
    BottomPanel& operator=(const BottomPanel&) = delete;

    bool Reserved() const { return reserved_; }

private:
    void* display_;
    bool reserved_ = false;
};

// The X window behind an SDL window on the X11 driver; 0 on any other.
unsigned long XWindowOf(SDL_Window* window);

// Asks for the window to take a new size, as the player dragging its frame would: the request
// goes through the manager, and the program hears of it only as the X server's notice.
bool ResizeFromOutside(const std::string& display, unsigned long window, int width, int height);

// What the X server holds of the window's inside, 0xRRGGBB a pixel, rows top to bottom.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};
bool ReadWindowPixels(const std::string& display, unsigned long window, WindowPixels& out);

}  // namespace platform
