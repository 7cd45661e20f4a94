/*
 * Checks that a key held while a screen opens has no effect there until it is let go and pressed
 * again. A table of cases gives each screen its key, a way to open it with that key down and a
 * probe that turns what the key would change into text. For each case the loop builds a new Game,
 * opens the screen, takes the probe's text, holds the key for 15 more frames in which the text
 * must not move, then gives one frame without keys and one with the key, after which the text must
 * differ.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app_fixture.h"
#include "hub/hub_description.h"
#include "hub/hub_scene.h"
#include "platform/input_sources.h"
#include "progress/player_profile.h"
#include "scenes/ending_scene.h"
#include "scenes/title_scene.h"
#include "stage/enemies/wanderer.h"
#include "stage/stage_fixture.h"
#include "stage/stage_scene.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

// The whole game on the headless platform with the pictures of the title, the town and the
// areas, driven frame by frame as a player's keyboard would.
struct Game {
    // The pictures have to be on disk before the app that uses them is made, so the fixture's own
    // app is dropped and another built on the same platform services. The fixed seed makes each
    // case draw the same random numbers on every run.
    Game() {
        WriteTownPictures(f.dir.Path());
        WriteStagePictures(f.dir.Path());
        f.app.reset();
        f.app = std::make_unique<GameApp>(f.hp.Services());
        f.app->random.Seed(7);
        Frame();
    }
    // Keeps the result of the latest frame, because quitting shows in what the frame returns and
    // not in the scene.
    void Frame(std::initializer_list<int> keys = {}) { last = f.Frame(keys); }
    Scene& Current() { return *f.app->CurrentScene(); }
    // The cast to a reference throws when the current scene is not a stage, so a case that went
    // astray stops here.
    StageScene& Stage() { return dynamic_cast<StageScene&>(Current()); }
    std::string Phase() { return std::to_string(Current().PhaseNumber()); }
    void Frames(int n, std::initializer_list<int> keys = {}) {
        for (int i = 0; i < n; ++i) Frame(keys);
    }
    // A scene made now and shown from the next frame, `held` down since the frame before.
    template <class S, class... Args>
    void Show(int held, Args... args) {
        // The key goes down one frame before the scene is set, so the new scene's first frame
        // already finds it held.
        Frame({held});
        f.app->SetScene(std::make_unique<S>(f.app->Context(), args...));
    }
    // Area 1 in play, reached with `held` down all along.
    void PlayArea(int held) {
        // The same key stays down through the opening, so play itself begins with it held.
        Show<StageScene>(held, 1);
        while (Stage().phase != StagePhase::Play) Frame({held});
    }

    AppFixture f;
    FrameResult last = FrameResult::GoOn;
};

struct ScreenCase {
    const char* screen;
    int key;
    // Shows the screen with the key held since before it opened, and still held.
    std::function<void(Game&, int)> open;
    // What the key would change on that screen.
    std::function<std::string(Game&)> probe;
};

// A button already down when a screen, window, panel or overlay opens does nothing there
// however long it stays down; let go and pressed again, it acts.
TEST(PressPerScreenTest, AButtonHeldAsAScreenOpensCountsThereOnlyWhenPressedAgain) {
    const ScreenCase cases[] = {
        {"title after the logo skipped", key::Return,
         [](Game& g, int k) { g.Frames(3, {k}); },
         [](Game& g) { return g.Phase(); }},
        {"title (Esc held from before)", key::Escape,
         [](Game& g, int k) {
             g.Show<TitleScene>(k);
             g.Frames(3, {k});
         },
         [](Game& g) { return std::string(g.last == FrameResult::Quit ? "quit" : "on"); }},
        {"town's first window", key::Z,
         [](Game& g, int k) {
             // The probe includes the window's state, so 25 frames must let it settle: a state
             // still moving in the 15 held frames would look like the key acting.
             g.Show<HubScene>(k);
             g.Frames(25, {k});
         },
         [](Game& g) {
             const HubWindowView v = DescribeHub(static_cast<const HubScene&>(g.Current()));
             return std::to_string(v.windowState) + v.talk;
         }},
        {"area (notes)", key::Z, [](Game& g, int k) { g.PlayArea(k); },
         [](Game& g) { return std::to_string(g.Stage().noteField.notes.size()); }},
        {"area (flight)", key::Left, [](Game& g, int k) { g.PlayArea(k); },
         [](Game& g) { return std::to_string(g.Stage().poet.x); }},
        {"poet fallen", key::Z,
         [](Game& g, int k) {
             g.PlayArea(k);
             StageScene& s = g.Stage();
             // With a vitality of 1 and a creature placed 3 to the right, the fall comes from play
             // and not from setting the phase.
             s.poet.vitality = 1;
             s.enemyField.enemies.push_back(std::make_unique<Wanderer>(s.poet.x + 3, s.poet.y, 1024.0f, 1024.0f));
             while (s.phase != StagePhase::Down) g.Frame({k});
             // The text types out meanwhile; the key stays down.
             g.Frames(100, {k});
         },
         [](Game& g) { return g.Phase(); }},
        {"area cleared", key::Return,
         [](Game& g, int k) {
             g.PlayArea(k);
             StageScene& s = g.Stage();
             // Opening the gate and putting the poet on it ends the area through the stage's own
             // rules.
             s.gate.Open();
             s.poet.x = s.gate.x;
             s.poet.y = s.gate.y;
             while (s.phase != StagePhase::ClearResult) g.Frame({k});
         },
         [](Game& g) { return g.Phase() + " " + std::to_string(g.f.app->profile->stars); }},
        {"ending's THE END", key::Z,
         [](Game& g, int k) {
             g.Show<EndingScene>(k);
             g.Frames(12, {k});
             // Two short of the count at which THE END is due, so the three frames that follow
             // reach it without playing the earlier lines.
             g.Current().phaseFrames = EndingScene::kTheEndLine * EndingScene::kLineFrames - 2;
             g.Frames(3, {k});
             ASSERT_EQ(static_cast<EndingScene&>(g.Current()).phase, EndingPhase::TheEnd);
         },
         [](Game& g) { return g.Phase(); }},
        {"F2 settings", key::Down,
         [](Game& g, int k) {
             // Down is pressed one frame ahead of F2, so the overlay opens on a key that is
             // already held.
             g.Frame({k});
             g.Frame({k, key::F2});
         },
         [](Game& g) { return std::to_string(g.Current().SettingsRow()); }},
        {"F3 button configuration", key::Down,
         [](Game& g, int k) {
             g.Frame({k});
             g.Frame({k, key::F3});
         },
         [](Game& g) { return std::to_string(g.Current().overlayCursor); }},
        {"pause panel", key::Down,
         [](Game& g, int k) {
             g.PlayArea(k);
             g.Frame({k, key::Escape});
         },
         [](Game& g) { return std::to_string(g.Current().PauseRow()); }},
        {"pause panel again, Esc closing the help over it", key::Escape,
         [](Game& g, int k) {
             // Esc does three things here: one press pauses, the next closes the help over the
             // panel, and that second press stays down. It must not also close the panel, so the
             // probe has to stay at "paused". Key 0 is passed to keep Esc up on the way into the
             // area.
             g.PlayArea(0);
             g.Frame({k});
             g.Frame();
             g.Frame({key::F1});
             ASSERT_TRUE(g.Current().HelpShown());
             g.Frame();
             g.Frame({k});
             ASSERT_FALSE(g.Current().HelpShown());
         },
         [](Game& g) { return std::string(g.Current().Paused() ? "paused" : "playing"); }},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.screen);
        Game g;
        c.open(g, c.key);
        ASSERT_NE(g.f.app->CurrentScene(), nullptr);
        const std::string shown = c.probe(g);
        for (int frame = 0; frame < 15; ++frame) {
            g.Frame({c.key});
            ASSERT_EQ(c.probe(g), shown) << "frame " << frame << " of the press made before";
        }
        // Without this frame the next one would only carry on the old hold.
        g.Frame();
        g.Frame({c.key});
        EXPECT_NE(c.probe(g), shown) << "a new press acts";
    }
}

}  // namespace
