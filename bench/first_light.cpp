// The time from launching a program to the first lit pixel on the X display it draws on: how
// long the player looks at a black screen before the game shows anything. Run it on a display
// whose root is black (`Xvfb :5 -screen 0 1920x1080x24 -br`) with no window manager:
//   DISPLAY=:5 build/first_light build/tessaloon
// The program is started from its own folder and stopped once its first picture is seen.
// Prints "first_light N ms", or fails when nothing shows within 20 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Any pixel of the image that is not black.
bool AnyLit(XImage* image) {
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFFu) != 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_light PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_light: no X display (set DISPLAY)\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes screen{};
    XGetWindowAttributes(display, root, &screen);
    XImage* before = XGetImage(display, root, 0, 0, screen.width, screen.height, AllPlanes, ZPixmap);
    const bool litAlready = before && AnyLit(before);
    if (before) XDestroyImage(before);
    if (litAlready) {
        std::fprintf(stderr, "first_light: the display is not black before the launch (start Xvfb with -br)\n");
        return 2;
    }

    const std::string program = argv[1];
    const std::string folder = program.find('/') == std::string::npos ? "." : program.substr(0, program.rfind('/'));
    if (chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "first_light: cannot enter %s\n", folder.c_str());
        return 2;
    }
    const auto start = Clock::now();
    // The program's own printing is not what is measured.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[1], &quiet, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "first_light: cannot start %s\n", argv[1]);
        return 2;
    }
    // The centre band of the screen: wherever the game's picture is scaled to, it crosses it,
    // and reading a band costs the display far less than reading the whole screen.
    const int bandHeight = 64;
    const int bandTop = (screen.height - bandHeight) / 2;
    int result = 1;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        XImage* band = XGetImage(display, root, 0, bandTop, screen.width, bandHeight, AllPlanes, ZPixmap);
        const bool lit = band && AnyLit(band);
        if (band) XDestroyImage(band);
        if (lit) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            std::printf("first_light %lld ms\n", static_cast<long long>(ms));
            result = 0;
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "first_light: the program ended before showing anything\n");
            child = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (result != 0 && child != 0) std::fprintf(stderr, "first_light: nothing shown within 20 s\n");
    if (child != 0) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    return result;
}
