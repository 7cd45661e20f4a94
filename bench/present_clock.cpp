// Preloaded into a program using SDL (LD_PRELOAD), writes the monotonic time of every
// SDL_RenderPresent and the processor time the presenting thread has used so far, both in
// nanoseconds, one line each, to the file named by PRESENT_CLOCK_FILE. The second tells what a
// frame costs apart from the time spent waiting for a core on a busy machine.
// It lets bench/frame_pace.py time the frames of any build of the game alike, older builds
// without --frame-stats included.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

namespace {

int OpenLog() {
    const char* path = std::getenv("PRESENT_CLOCK_FILE");
    return path && *path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const int log = OpenLog();
    if (next) next(renderer);
    if (log < 0) return;
    timespec now{};
    timespec used{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    char line[48];
    const int length = std::snprintf(line, sizeof line, "%lld %lld\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                                     static_cast<long long>(used.tv_sec) * 1000000000LL + used.tv_nsec);
    // One write a frame: the line is in the file even if the program is killed.
    if (length > 0 && write(log, line, static_cast<size_t>(length)) < 0) return;
}
