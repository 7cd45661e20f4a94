// The busiest stage frame on the display-list renderer, over the generated data beside the
// executable: area 6 with 150 enemies, 100 shots, a full Organ fan of notes and 200 stars.
// Prints "name value unit" lines; --shot FILE.png also keeps a picture of that frame.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "executable_folder.h"
#include "app/game_app.h"
#include "platform/headless/headless_platform.h"
#include "platform/window.h"
#include "progress/instrument_set.h"
#include "stage/enemies/enemy_factory.h"
#include "stage/stage_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of this thread: on a machine shared with other work it leaves out the time the
// thread waited for a core.
double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Tops the stage up to the busiest load the game allows, around the poet so that notes,
// contacts and drawing all have work.
void FillUp(StageScene& stage, GameApp& app) {
    Poet& poet = stage.poet;
    poet.vitality = 10;
    poet.SetState(PoetState::Normal, -1);
    const auto near = [&](int spread) {
        return static_cast<float>(app.Rand() % (2 * spread) - spread);
    };
    EnemyField& field = stage.enemyField;
    const EnemyTurn turn = field.Turn(poet.GetPosition());
    while (field.enemies.size() < 150) {
        auto enemy = CreateEnemy(static_cast<EnemyKind>(app.Rand() % 2), poet.x + near(500), poet.y + near(380), stage.W, stage.H, turn);
        field.enemies.push_back(std::move(enemy));
    }
    while (field.shots.size() < 100)
        field.shots.push_back(CreateEnemy(EnemyKind::SlowShot, poet.x + near(500), poet.y + near(380), stage.W, stage.H, turn));
    if (stage.noteField.notes.size() < 5 && stage.noteField.prototype) {
        OwnedList<Note> fan;
        stage.noteField.prototype->Spawn(poet.x, poet.y, poet.facing, fan, 5, app);
        for (auto& note : fan) stage.noteField.notes.push_back(std::move(note));
    }
    while (stage.starField.stars.size() < 200)
        stage.starField.stars.push_back(
            std::make_unique<Star>(poet.x + near(400), poet.y + near(300), stage.W, stage.H, 10, 50));
}

}  // namespace

int main(int argc, char** argv) {
    std::string shot;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--shot") == 0) shot = argv[++i];

    const std::string folder = ExecutableFolder();
    if (chdir(folder.c_str()) != 0) return 1;
    platform::HeadlessPlatform hp;
    hp.Files().SetExecutableDirectory(folder);
    hp.Window().Create("bench", 1024, 768);
    auto app = std::make_unique<GameApp>(hp.Services(), folder + "/");
    app->random.Seed(1);
    if (!app->ready) {
        std::fprintf(stderr, "stage_bench: the game did not start (run it from the build folder)\n");
        return 1;
    }
    app->instruments->owned = {0, 2};
    app->instruments->selected = 2;  // the Organ, for its fan
    auto owned = std::make_unique<StageScene>(app->Context(), 6);
    StageScene& stage = *owned;
    app->SetScene(std::move(owned));
    if (!stage.IsOk()) {
        std::fprintf(stderr, "stage_bench: area 6 did not build\n");
        return 1;
    }
    for (int i = 0; i < 20; ++i) app->RunFrame();  // past the fade-in

    constexpr int kFrames = 2000;
    std::vector<double> update, draw, frame;
    std::size_t quads = 0;
    const auto since = [](Clock::time_point t) { return std::chrono::duration<double, std::micro>(Clock::now() - t).count(); };
    double cpu = 0;
    for (int i = 0; i < kFrames; ++i) {
        FillUp(stage, *app);
        const double cpuBegin = ThreadMicroseconds();
        const auto begin = Clock::now();
        app->UpdateScene();
        const double u = since(begin);
        const auto drawBegin = Clock::now();
        app->DrawFrame();
        const double d = since(drawBegin);
        cpu += ThreadMicroseconds() - cpuBegin;
        update.push_back(u);
        draw.push_back(d);
        frame.push_back(u + d);
        quads = hp.Renderer().LastFrame().quads.size();
    }
    // The median: the machine's other work shows up as rare long frames, not as the frame's cost.
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double total = 0;
    for (double f : frame) total += f;
    std::printf("stage_busiest_frame %.1f us\n", median(frame));
    std::printf("stage_busiest_frame_mean %.1f us\n", total / kFrames);
    std::printf("stage_busiest_frame_cpu_mean %.1f us\n", cpu / kFrames);
    std::printf("stage_busiest_update %.1f us\n", median(update));
    std::printf("stage_busiest_draw %.1f us\n", median(draw));
    std::printf("stage_busiest_quads_per_frame %zu quads\n", quads);
    if (!shot.empty()) {
        platform::Image image;
        if (!hp.Renderer().Rasterize(image) || !hp.SavePng(image, shot)) std::fprintf(stderr, "stage_bench: could not write %s\n", shot.c_str());
    }
    app.reset();
    return 0;
}
