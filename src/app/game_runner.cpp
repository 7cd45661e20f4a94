#include "app/game_runner.h"

#include <cstdint>
#include <ctime>
#include <memory>

#include "app/game_app.h"
#include "platform/clock.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "sound/synth_warm_up.h"

namespace {

constexpr std::uint32_t kFrameMilliseconds = 15;

}  // namespace

RunOutcome RunGame(const platform::Platform& platform, const RunOptions& options) {
    RunOutcome outcome;
    platform::Window& window = *platform.window;
    platform::Clock& clock = *platform.clock;
    // Making the window can keep this thread waiting on the display for a good while, so the
    // soundfont starts loading first.
    const SynthWarmUp synthWarmUp(platform.midi);
    window.Create("Tessaloon Ver 0.8", 1024, 768);

    auto app = std::make_unique<GameApp>(platform);
    Instance = app.get();
    if (!app->ready) app->SetError("デバイスの初期化でエラーが発生しました");

    // The wall clock differs from run to run; the time since start-up would not.
    std::timespec wall{};
    std::timespec_get(&wall, TIME_UTC);
    const auto wallMs = static_cast<std::uint64_t>(wall.tv_sec) * 1000u + static_cast<std::uint64_t>(wall.tv_nsec) / 1000000u;
    app->random.Seed(options.seeded ? options.seed : static_cast<std::uint32_t>(wallMs));
    std::uint32_t last = clock.Milliseconds();

    while (!app->errorFlag) {
        const platform::WindowEvent event = window.PollEvent();
        if (event == platform::WindowEvent::Quit) break;
        switch (event) {
            case platform::WindowEvent::Activated: app->active = true; continue;
            case platform::WindowEvent::Deactivated: app->active = false; continue;
            case platform::WindowEvent::DisplayLost: app->device.SetLost(true); continue;
            default: break;
        }
        const std::uint32_t now = clock.Milliseconds();
        const auto elapsed = static_cast<std::int32_t>(now - last);
        if (elapsed >= static_cast<std::int32_t>(kFrameMilliseconds)) {
            last = now;
            const int frame = outcome.frames + 1;
            if (options.observer && !options.observer->BeforeFrame(frame)) {
                window.Destroy();
                continue;
            }
            const int result = app->RunFrame();
            outcome.frames = frame;
            if (result != 1) window.Destroy();
            if (options.observer && !options.observer->AfterFrame(frame)) break;
        } else if (elapsed < 0) {
            // The clock went back: start counting again rather than wait for it to catch up.
            // (Across the 2^32 wrap the signed difference stays small and positive.)
            last = 0;
        } else {
            clock.Sleep(1);
        }
    }

    outcome.failed = app->errorFlag || app->SceneFailed();
    if (app->errorFlag) {
        outcome.errorText = platform::Cp932ToUtf8(app->errorText);
        window.ShowMessage(outcome.errorText, platform::Cp932ToUtf8("エラー"));
    }
    app.reset();
    Instance = nullptr;
    return outcome;
}
