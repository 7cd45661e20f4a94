#include "app/game_runner.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "app/frame_stats.h"
#include "app/game_app.h"
#include "app/step_pacer.h"
#include "lang/texts.h"
#include "platform/clock.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "scenes/scene.h"
#include "sound/synth_warm_up.h"
#include "stage/stage_scene.h"

namespace {

constexpr std::uint32_t kFrameMilliseconds = 15;
// The slower game the assists offer: the whole game at 75 % of its speed.
constexpr std::uint32_t kSlowFrameMilliseconds = 20;

std::string SceneLabel(const Scene* scene) {
    if (!scene) return "no scene";
    if (const auto* stage = dynamic_cast<const StageScene*>(scene)) return "area " + std::to_string(stage->Area());
    const std::string kind = scene->KindName();
    return kind == "hub" ? "town" : kind;
}

// --frame-stats: the frames of the scene on show and the intervals between their starts, one
// line on standard error when the scene gives way to another and at the end of the run.
class SceneFrames {
public:
    // The interval since the previous frame's start belongs to the scene that frame showed.
    // (The standard library's steady clock cannot be built with the game's character set; a
    // step of the wall clock spoils one interval at most.)
    void FrameStarts() {
        std::timespec now{};
        std::timespec_get(&now, TIME_UTC);
        if (started_) {
            stats_.AddInterval(static_cast<double>(now.tv_sec - lastStart_.tv_sec) * 1000.0 +
                               static_cast<double>(now.tv_nsec - lastStart_.tv_nsec) / 1e6);
        }
        lastStart_ = now;
        started_ = true;
    }
    void FrameRan(const Scene* scene) {
        // A new scene is never one of the same kind and area as the one it follows, so the
        // label tells them apart even where the new one is made at the old one's address.
        const std::string label = SceneLabel(scene);
        if (scene != scene_ || label != label_) {
            Print();
            scene_ = scene;
            label_ = label;
        }
        stats_.AddFrame();
    }
    void BacklogDropped(std::uint32_t ms) { stats_.AddDroppedBacklog(static_cast<double>(ms)); }
    void Print() {
        if (stats_.Frames() > 0) std::fprintf(stderr, "%s\n", FrameStatsLine(label_, stats_.Summarise()).c_str());
        stats_.Clear();
    }

private:
    FrameStats stats_;
    const Scene* scene_ = nullptr;
    std::string label_;
    std::timespec lastStart_{};
    bool started_ = false;
};

}  // namespace

RunOutcome RunGame(const platform::Platform& platform, const RunOptions& options) {
    RunOutcome outcome;
    platform::Window& window = *platform.window;
    platform::Clock& clock = *platform.clock;
    // Making the window can keep this thread waiting on the display for a good while, so the
    // soundfont starts loading first.
    const SynthWarmUp synthWarmUp(platform.midi);
    window.SetStartMode(options.settings.fullScreen, options.settings.windowWidth, options.settings.windowHeight);
    window.Create("Tessaloon Ver 0.8", 1024, 768);

    auto app = std::make_unique<GameApp>(platform, options.playerFolder, options.traceStreams);
    app->ApplySettings(options.settings);
    app->KeepSettingsIn(options.settingsStore);
    if (!app->ready) app->SetError(Marked("デバイスの初期化でエラーが発生しました"));

    // The wall clock differs from run to run; the time since start-up would not.
    std::timespec wall{};
    std::timespec_get(&wall, TIME_UTC);
    const auto wallMs = static_cast<std::uint64_t>(wall.tv_sec) * 1000u + static_cast<std::uint64_t>(wall.tv_nsec) / 1000000u;
    app->random.Seed(options.seeded ? options.seed : static_cast<std::uint32_t>(wallMs));
    StepPacer pacer(clock.Milliseconds());
    SceneFrames sceneFrames;

    bool running = true;
    while (running && !app->errorFlag) {
        const platform::WindowEvent event = window.PollEvent();
        if (event == platform::WindowEvent::Quit) break;
        switch (event) {
            case platform::WindowEvent::Activated: app->active = true; continue;
            case platform::WindowEvent::Deactivated: app->active = false; continue;
            case platform::WindowEvent::DisplayLost: app->device.SetLost(true); continue;
            default: break;
        }
        // Read every time round: the settings can slow the game down or speed it up mid-run.
        const std::uint32_t stepMs = app->Current().slowGame ? kSlowFrameMilliseconds : kFrameMilliseconds;
        const StepPacer::Pass pass = pacer.Advance(clock.Milliseconds(), stepMs);
        if (pass.droppedMs > 0 && options.frameStats) sceneFrames.BacklogDropped(pass.droppedMs);
        if (pass.steps == 0) {
            clock.Sleep(pass.waitMs);
            continue;
        }
        // Every step due runs the game's rules; only the last is drawn and presented, so a
        // display that holds each present until its retrace costs one wait a pass.
        for (int step = 1; step <= pass.steps && !app->errorFlag; ++step) {
            const int frame = outcome.frames + 1;
            if (options.observer && !options.observer->BeforeFrame(*app, frame)) {
                window.Destroy();
                break;
            }
            if (options.frameStats) sceneFrames.FrameStarts();
            FrameResult result = app->StepFrame();
            if (result == FrameResult::GoOn && step == pass.steps) result = app->ShowFrame();
            if (options.frameStats) sceneFrames.FrameRan(app->CurrentScene());
            outcome.frames = frame;
            if (result != FrameResult::GoOn) window.Destroy();
            if (options.observer && !options.observer->AfterFrame(*app, frame)) running = false;
            if (!running || result != FrameResult::GoOn) break;
        }
    }

    if (options.frameStats) sceneFrames.Print();
    outcome.failed = app->errorFlag || app->SceneFailed();
    if (app->errorFlag) {
        outcome.errorText = platform::Cp932ToUtf8(app->texts.Tr(app->errorText));
        window.ShowMessage(outcome.errorText, platform::Cp932ToUtf8(app->texts.Tr("エラー")));
    }
    app.reset();
    return outcome;
}
