/*
 * Gives tests an X display of their own and the things they need around it: a server process, a
 * window manager or just its mark, a panel, and access to a window from outside SDL. Constructors
 * do not throw on a failed start; they leave a name empty or a flag unset for the test to look at.
 * The helpers reach the display by name over separate Xlib connections, so changes are synced
 * before a caller relies on them. The server has to outlive whatever is connected to it, because
 * Xlib ends the process when a connection breaks.
 */
#include "platform/x_display_fixture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

extern char** environ;

namespace platform {

DisplayVariable::DisplayVariable(const std::string& name) {
    const char* previous = std::getenv("DISPLAY");
    had_ = previous != nullptr;
    // Copied before setenv, which may invalidate the pointer getenv returned. An unset variable is
    // kept apart from an empty one, so each is restored as it was.
    if (had_) previous_ = previous;
    setenv("DISPLAY", name.c_str(), 1);
}

DisplayVariable::~DisplayVariable() {
    if (had_) {
        setenv("DISPLAY", previous_.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

VirtualDisplay::VirtualDisplay(int width, int height) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    // The child inherits the pipe's write end under the same number, so the number can be passed
    // as an argument.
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
    // With this copy left open, the read below would never see end of file if the server died
    // without writing, and the test would hang.
    close(pipeEnds[1]);
    // The server writes its display number once it takes connections.
    char number[16] = {};
    std::size_t got = 0;
    // A read may bring only part of the number, so reading goes on to the newline, end of file or
    // a full buffer.
    while (pid_ > 0 && got < sizeof number - 1) {
        const ssize_t n = read(pipeEnds[0], number + got, sizeof number - 1 - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (number[got - 1] == '\n') break;
    }
    close(pipeEnds[0]);
    // "12" and a newline make got 3 and the name ":12". Without a final newline the name stays
    // empty, which marks the failure.
    if (got > 1 && number[got - 1] == '\n') name_ = ":" + std::string(number, got - 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waiting reaps the child and makes sure it is gone before the destructor returns.
    waitpid(pid_, nullptr, 0);
}

namespace {

// Asks until the answer is yes, for about five seconds: a manager answers in its own time.
bool WaitFor(const std::function<bool()>& answered) {
    for (int tries = 0; tries < 500; ++tries) {
        if (answered()) return true;
        usleep(10000);
    }
    return false;
}

// The first `count` 32-bit items of a property, or fewer when it holds fewer.
std::vector<unsigned long> ReadLongs(Display* display, ::Window holder, const char* name, Atom type, long count) {
    const Atom property = XInternAtom(display, name, False);
    Atom gotType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // On a type mismatch Xlib still reports Success but hands over no items, so the type and
    // format are checked as well.
    if (XGetWindowProperty(display, holder, property, 0, count, False, type, &gotType, &format, &items, &left,
                           &data) == Success &&
        gotType == type && format == 32 && data) {
        // Xlib delivers 32-bit items as C longs, even where a long has 64 bits.
        const auto* longs = reinterpret_cast<unsigned long*>(data);
        values.assign(longs, longs + items);
    }
    if (data) XFree(data);
    return values;
}

// Xlib's default handler ends the process, and asking about a window that no longer exists raises
// an error.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

bool HasWholeManagerMark(Display* display) {
    const auto previous = XSetErrorHandler(IgnoreXError);
    const auto named = ReadLongs(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    const bool whole = named.size() == 1 &&
                       ReadLongs(display, named[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1) == named;
    // Errors still on their way have to arrive before the previous handler is back.
    XSync(display, False);
    XSetErrorHandler(previous);
    return whole;
}

void SetCheck(Display* display, ::Window holder, Atom check, ::Window named) {
    const unsigned long value = named;
    XChangeProperty(display, holder, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

}  // namespace

// The connection stays open for the object's lifetime because the server destroys the named window
// when it closes.
ManagerMark::ManagerMark(const std::string& name, ManagerMarkKind kind) : display_(XOpenDisplay(name.c_str())) {
    auto* display = static_cast<Display*>(display_);
    if (!display || kind == ManagerMarkKind::Absent) return;
    const ::Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const ::Window named = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    if (kind == ManagerMarkKind::Whole) SetCheck(display, named, check, named);
    SetCheck(display, root, check, named);
    // The root's property keeps the window's number after the window is gone.
    if (kind == ManagerMarkKind::NamingAWindowThatIsGone) XDestroyWindow(display, named);
    XSync(display, False);
}

ManagerMark::~ManagerMark() {
    auto* display = static_cast<Display*>(display_);
    if (!display) return;
    // A property on the root outlives the connection that set it, so it is removed by hand.
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
    XCloseDisplay(display);
}

RunningWindowManager::RunningWindowManager(const std::string& display) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        // Only a match at the very start counts, so a variable such as WAYLAND_DISPLAY is kept.
        if (std::string(*entry).rfind("DISPLAY=", 0) != 0) variables.emplace_back(*entry);
    }
    variables.push_back("DISPLAY=" + display);
    std::vector<char*> envp;
    // These pointers lead into the strings, so variables must not change until the process is
    // spawned.
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    // Its notes (a missing menu file) say nothing to a test's reader.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "openbox", &actions, nullptr, const_cast<char**>(argv), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) return;
    // Runs from before the wait for readiness until the destructor, which joins it even when the
    // connection below fails.
    nudger_ = std::thread(&RunningWindowManager::Nudge, this, display);
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection) return;
    // The mark goes up while the manager is still starting: it is ready once it has shown a
    // window that asked to be.
    const ::Window probe = XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 1, 1, 0, 0, 0);
    ready_ = WaitFor([&] {
        if (!HasWholeManagerMark(connection)) return false;
        // With a manager in charge this is only a request to it, so the probe becomes viewable
        // once the manager has acted. Repeating it on a mapped window does nothing.
        XMapWindow(connection, probe);
        XWindowAttributes attributes{};
        return XGetWindowAttributes(connection, probe, &attributes) && attributes.map_state == IsViewable;
    });
    XDestroyWindow(connection, probe);
    XCloseDisplay(connection);
}

// Changes a root property every 20 ms, which sends an event to each client watching the root's
// properties. The thread uses a connection of its own rather than sharing one.
void RunningWindowManager::Nudge(std::string name) {
    Display* display = XOpenDisplay(name.c_str());
    if (!display) return;
    const Atom tick = XInternAtom(display, "_TESS_TEST_TICK", False);
    for (unsigned long count = 0; !stopNudging_; ++count) {
        XChangeProperty(display, DefaultRootWindow(display), tick, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&count), 1);
        XFlush(display);
        usleep(20000);
    }
    XCloseDisplay(display);
}

RunningWindowManager::~RunningWindowManager() {
    stopNudging_ = true;
    // Joined first, so the thread's connection is closed while the display is still there.
    if (nudger_.joinable()) nudger_.join();
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

BottomPanel::BottomPanel(const std::string& name, int height) : display_(XOpenDisplay(name.c_str())) {
    auto* display = static_cast<Display*>(display_);
    if (!display) return;
    const ::Window root = DefaultRootWindow(display);
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const ::Window panel =
        XCreateSimpleWindow(display, root, 0, screenHeight - height, screenWidth, height, 0, 0, 0x404040);
    // The type and the struts are set before the window is mapped, so the manager finds them when
    // it first handles the panel.
    const unsigned long dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each edge's reserved stretch.
    const unsigned long strut[12] = {0, 0, 0, static_cast<unsigned long>(height), 0, 0, 0, 0, 0, 0, 0,
                                     static_cast<unsigned long>(screenWidth - 1)};
    // A 40-pixel panel on a 1280-pixel-wide display gives 40 for the bottom and a stretch from 0
    // to 1279.
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    // The older property is just the first four items, so the same array serves.
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(display, panel);
    XSync(display, False);
    // The work area is x, y, width and height: 800 rows less a 40-pixel panel has to read 760.
    reserved_ = WaitFor([&] {
        const auto area = ReadLongs(display, root, "_NET_WORKAREA", XA_CARDINAL, 4);
        return area.size() == 4 && static_cast<int>(area[3]) == screenHeight - height;
    });
}

BottomPanel::~BottomPanel() {
    // Closing the connection also destroys the panel window.
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

unsigned long XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to know the structure's layout, so it has to be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

// True means the request was sent, not that the size has changed: a manager may answer later or
// differently, so the caller waits and checks.
bool ResizeFromOutside(const std::string& name, unsigned long window, int width, int height) {
    Display* display = XOpenDisplay(name.c_str());
    if (!display) return false;
    XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

bool ReadWindowPixels(const std::string& name, unsigned long window, WindowPixels& out) {
    Display* display = XOpenDisplay(name.c_str());
    if (!display) return false;
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window, &attributes)) {
        // The window has to be viewable and wholly on the screen, or XGetImage raises an X error.
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    if (image) {
        out.width = attributes.width;
        out.height = attributes.height;
        // Rows are packed without padding: in a window 900 wide, pixel (5, 2) is at 2 * 900 + 5 =
        // 1805.
        out.rgb.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                out.rgb[static_cast<std::size_t>(y) * out.width + x] =
                    static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return image != nullptr;
}

}  // namespace platform
