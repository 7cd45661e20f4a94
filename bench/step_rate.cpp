// The game's steps a second against a real clock: the whole frame loop (RunGame) on the headless
// platform, its clock replaced by the real one, over the data beside the executable. Prints
// "name value unit" lines.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "executable_folder.h"
#include "app/game_runner.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_clock.h"

namespace {

// Ends the run once the span has passed on the real clock from the first step's start (the
// start-up before it is not the loop's), noting the last step's start.
class Span : public FrameObserver {
public:
    Span(platform::Clock& clock, std::uint32_t ms) : clock_(clock), ms_(ms) {}
    bool BeforeFrame(GameApp&, int frame) override {
        if (frame == 1) start_ = clock_.Milliseconds();
        lastStart_ = clock_.Milliseconds() - start_;
        steps_ = frame;
        return true;
    }
    bool AfterFrame(GameApp&, int) override { return clock_.Milliseconds() - start_ < ms_; }
    int Steps() const { return steps_; }
    std::uint32_t LastStart() const { return lastStart_; }

private:
    platform::Clock& clock_;
    std::uint32_t ms_;
    std::uint32_t start_ = 0;
    std::uint32_t lastStart_ = 0;
    int steps_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const std::uint32_t seconds = argc > 1 ? static_cast<std::uint32_t>(std::atoi(argv[1])) : 60;
    const std::string folder = ExecutableFolder();
    if (chdir(folder.c_str()) != 0) return 1;
    platform::HeadlessPlatform hp;
    hp.Files().SetExecutableDirectory(folder);
    platform::SdlClock clock;
    platform::Platform services = hp.Services();
    services.clock = &clock;
    Span span(clock, seconds * 1000);
    RunOptions options;
    options.seeded = true;
    options.observer = &span;
    options.frameStats = true;
    const RunOutcome outcome = RunGame(services, options);
    if (outcome.failed) {
        std::fprintf(stderr, "step_rate: the game did not run (run it from the build folder)\n");
        return 1;
    }
    // The steps after the first, over the time from the first's start to the last's.
    std::printf("step_rate_steps %d steps\n", span.Steps());
    std::printf("step_rate_span %.3f s\n", span.LastStart() / 1000.0);
    std::printf("step_rate %.3f steps/s\n", span.LastStart() > 0 ? (span.Steps() - 1) * 1000.0 / span.LastStart() : 0.0);
    return 0;
}
