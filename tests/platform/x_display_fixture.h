#pragma once
// An X display of a test's own, and the mark a window manager leaves on one. Xlib stays inside
// the source file: its macros (None, Window, Bool) would clash with the game's names.
#include <sys/types.h>

#include <atomic>
#include <cstdint>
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
