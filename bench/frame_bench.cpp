// Frame cost and start-up cost on the display-list renderer, over the generated data beside
// the executable. Prints "name value unit" lines.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "executable_folder.h"
#include "app/game_app.h"
#include "platform/headless/headless_platform.h"
#include "platform/input_sources.h"
#include "platform/window.h"
#include "town_frames.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    // "--start-only" stops after the first frame, for profiling the start alone.
    const bool startOnly = argc > 1 && std::string(argv[1]) == "--start-only";
    const std::string folder = ExecutableFolder();
    if (chdir(folder.c_str()) != 0) return 1;
    platform::HeadlessPlatform hp;
    hp.Files().SetExecutableDirectory(folder);
    hp.Window().Create("bench", 1024, 768);

    const auto start = Clock::now();
    auto app = std::make_unique<GameApp>(hp.Services(), folder + "/");
    const auto built = Clock::now();
    if (!app->ready || app->RunFrame() != FrameResult::GoOn) {
        std::fprintf(stderr, "frame_bench: the game did not start (run it from the build folder)\n");
        return 1;
    }
    const auto firstFrame = Clock::now();
    std::printf("startup_gameapp %.0f us\n", Microseconds(built - start));
    std::printf("startup_first_frame %.0f us\n", Microseconds(firstFrame - start));
    if (startOnly) return 0;

    // Skip the logo, then let the title type itself out and show its prompts.
    hp.Keyboard().SetKey(platform::key::Return, true);
    app->RunFrame();
    hp.Keyboard().ReleaseAll();
    for (int i = 0; i < 300; ++i) app->RunFrame();

    constexpr int kFrames = 2000;
    const auto begin = Clock::now();
    for (int i = 0; i < kFrames; ++i) app->RunFrame();
    const auto end = Clock::now();
    std::printf("title_frame %.1f us\n", Microseconds(end - begin) / kFrames);
    std::printf("title_quads_per_frame %zu quads\n", hp.Renderer().LastFrame().quads.size());
    if (!MeasureTownFrames(hp, *app)) return 1;

    app.reset();
    return 0;
}
