#include "platform/x_display_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

VirtualDisplay::VirtualDisplay(int width, int height) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    const std::string fd = std::to_string(pipeEnds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -noreset: by default the server starts over whenever its last client leaves, refusing
    // connections meanwhile, and a test connects and leaves many times.
    const char* argv[] = {"Xvfb",   "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                          "-nolisten", "tcp",     "-noreset", nullptr};
    // The server's notes on the display numbers it tried are of no use to a test's reader.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    // The server writes its display number once it takes connections.
    char number[16] = {};
    std::size_t got = 0;
    while (pid_ > 0 && got < sizeof number - 1) {
        const ssize_t n = read(pipeEnds[0], number + got, sizeof number - 1 - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (number[got - 1] == '\n') break;
    }
    close(pipeEnds[0]);
    if (got > 1 && number[got - 1] == '\n') name_ = ":" + std::string(number, got - 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

namespace {

void SetCheck(Display* display, ::Window holder, Atom check, ::Window named) {
    const unsigned long value = named;
    XChangeProperty(display, holder, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

}  // namespace

ManagerMark::ManagerMark(const std::string& name, ManagerMarkKind kind) : display_(XOpenDisplay(name.c_str())) {
    auto* display = static_cast<Display*>(display_);
    if (!display || kind == ManagerMarkKind::Absent) return;
    const ::Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window named = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    if (kind == ManagerMarkKind::Whole) SetCheck(display, named, check, named);
    SetCheck(display, root, check, named);
    if (kind == ManagerMarkKind::NamingAWindowThatIsGone) XDestroyWindow(display, named);
    XSync(display, False);
}

ManagerMark::~ManagerMark() {
    auto* display = static_cast<Display*>(display_);
    if (!display) return;
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
    XCloseDisplay(display);
}

}  // namespace platform
