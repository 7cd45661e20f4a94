#pragma once
// An X display of a test's own, and the mark a window manager leaves on one. Xlib stays inside
// the source file: its macros (None, Window, Bool) would clash with the game's names.
#include <sys/types.h>

#include <string>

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

}  // namespace platform
