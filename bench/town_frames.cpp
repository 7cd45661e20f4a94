/*
 * Drives a running game through its town by synthetic key presses, first timing one animation and
 * then watching memory over a long random walk. A small driver turns presses into frames and reads
 * the hub's window state back, so the scripted route can be checked before anything is timed. Both
 * parts share the one GameApp and change its session and profile, and the walk starts from
 * whatever the repairs left behind.
 */
#include "town_frames.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>

#include "app/game_app.h"
#include "gfx/text_font.h"
#include "hub/hub_description.h"
#include "hub/hub_scene.h"
#include "hub/window_states.h"
#include "platform/headless/headless_platform.h"
#include "platform/input_sources.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace key = platform::key;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The second number in statm is the resident set in pages, counted here as 4 KiB each, so 2500
// pages give 10000. If the file can't be read the result is 0.
long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

class Driver {
public:
    Driver(platform::HeadlessPlatform& hp, GameApp& app) : hp_(hp), app_(app) {}

    // One frame with k held; the sound advances 15 ms with it, as in a real run, so effects end.
    void Frame(int k = 0) {
        // Keys stay down until released, so the previous frame's key is cleared first and at most
        // k is held.
        hp_.Keyboard().ReleaseAll();
        if (k) hp_.Keyboard().SetKey(k, true);
        app_.RunFrame();
        hp_.Audio().PullMilliseconds(15);
    }
    // The second, empty frame lets the key go, so that pressing the same key twice counts as two
    // presses.
    void Press(int k) {
        Frame(k);
        Frame();
    }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Null whenever the current scene is not the town. Ask again after each frame instead of
    // keeping the pointer, since the scene can be replaced.
    const HubScene* Hub() const { return dynamic_cast<const HubScene*>(app_.CurrentScene()); }
    HubWindowView View() const { return Hub() ? DescribeHub(*Hub()) : HubWindowView{}; }

private:
    platform::HeadlessPlatform& hp_;
    GameApp& app_;
};

}  // namespace

bool MeasureTownFrames(platform::HeadlessPlatform& hp, GameApp& app) {
    Driver drive(hp, app);
    app.session.introPending = false;
    app.profile->stars = 1000000;
    app.SetScene(std::make_unique<HubScene>(app.Context()));
    drive.Wait(12);
    drive.Press(key::Z);     // the menu
    drive.Press(key::Down);  // "星を渡しに"
    drive.Press(key::Down);
    drive.Press(key::Z);
    drive.Wait(30);
    drive.Press(key::Z);  // the book list
    // The route above is blind, so this check keeps a changed menu from being timed as if it were
    // the repair.
    if (drive.View().window != std::string("repair") || drive.View().windowState != static_cast<int>(RepairState::Choosing)) {
        std::fprintf(stderr, "frame_bench: the picture repair could not be reached\n");
        return false;
    }

    // Each repair's stars fly while its timer counts 100..199: those are the frames measured.
    constexpr int kRepairs = 5;
    double starFrames = 0;
    std::size_t quads = 0;
    for (int book = 0; book < kRepairs; ++book) {
        drive.Press(key::Z);
        drive.Press(key::Up);
        // This frame and the 99 after it make the 100 that pass before timing begins. Z stays held
        // through the timed frames too, as only Frame releases keys.
        drive.Frame(key::Z);
        // Silent here: the sound's reading ahead would be measured with the frames.
        for (int i = 0; i < 99; ++i) app.RunFrame();
        const auto begin = Clock::now();
        for (int i = 0; i < 100; ++i) app.RunFrame();
        starFrames += Microseconds(Clock::now() - begin);
        // Overwritten for each book, so the printed count is that of the last timed frame of the
        // fifth repair.
        quads = hp.Renderer().LastFrame().quads.size();
        drive.Wait(210);
        drive.Press(key::Z);  // after the reward, back to the list
        drive.Press(key::Down);
    }
    std::printf("town_repair_stars_frame %.1f us\n", starFrames / (kRepairs * 100));
    std::printf("town_repair_stars_quads_per_frame %zu quads\n", quads);

    // Browsing: random presses of the four buttons the windows use, a fresh town whenever one
    // was left (an area, the ending or quitting).
    std::mt19937 rng(1);
    constexpr int kKeys[] = {key::Up, key::Down, key::Z, key::X, key::Left, key::Right};
    const long before = ResidentKilobytes();
    long at10k = 0, at50k = 0;
    std::size_t mostLines = 0;
    for (int frame = 1; frame <= 100000; ++frame) {
        // The null test must come first, as phase is read through the same pointer.
        if (!drive.Hub() || drive.Hub()->phase == HubPhase::FadeOut) {
            app.session.gameCleared = false;
            app.SetScene(std::make_unique<HubScene>(app.Context()));
        }
        // Odd frames press and even frames release, giving 50,000 presses in all. The 6 must match
        // the length of kKeys.
        drive.Frame(frame % 2 ? kKeys[rng() % 6] : 0);
        // Topped up below 100,000 so that the walk does not run out of stars to spend.
        if (app.profile->stars < 100000) app.profile->stars = 1000000;
        if (app.PictureBooks().IsRepaired(8)) app.PictureBooks().ClearRepaired();
        mostLines = std::max(mostLines, app.systemFont->CachedLines());
        if (frame == 10000) at10k = ResidentKilobytes();
        if (frame == 50000) at50k = ResidentKilobytes();
    }
    const long after = ResidentKilobytes();
    std::printf("town_browse_rss_start %ld KiB\n", before);
    std::printf("town_browse_rss_10k_frames %ld KiB\n", at10k);
    std::printf("town_browse_rss_50k_frames %ld KiB\n", at50k);
    std::printf("town_browse_rss_100k_frames %ld KiB\n", after);
    std::printf("town_browse_text_cache_most %zu lines\n", mostLines);
    return true;
}
