/*
 * Runs scenes frame by frame on the fixture's keyboard, joystick and renderer and checks what they
 * do with input, time and drawing. The overlay tests put a small counting scene into the
 * application and call its Update themselves through Step; the title and ending tests run whole
 * application frames with Frame and read the quads the renderer received. In both, the keys passed
 * are all that is held in that frame, so an empty call is a release, and much of the testing is
 * about telling a held key from a new press.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "input/press_tracker.h"
#include "app_fixture.h"
#include "platform/input_sources.h"
#include "progress/picture_book_set.h"
#include "scenes/ending_scene.h"
#include "scenes/phased_scene.h"
#include "scenes/scene.h"
#include "scenes/title_scene.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

TEST(FadeTest, LevelsFrameByFrame) {
    // Both are cut to whole numbers from 25.5 a frame. FadeOutLevel(f) equals FadeInLevel(10 - f)
    // and not 255 less the fade-in level: at f = 1 it is 229, where 255 - 25 would be 230.
    const int in[11] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    const int out[11] = {255, 229, 204, 178, 153, 127, 102, 76, 51, 25, 0};
    for (int f = 0; f <= 10; ++f) {
        EXPECT_EQ(FadeInLevel(f), in[f]) << f;
        EXPECT_EQ(FadeOutLevel(f), out[f]) << f;
    }
}

enum class PlainPhase : int { FadeIn = 0, Running = 1, FadeOut = 11 };

// A scene with the base fade-in that counts its own updates.
class PlainScene : public PhasedScene<PlainPhase, PlainPhase::Running> {
public:
    explicit PlainScene(const SceneContext& context) : PhasedScene(context) { ok = true; }
    SceneCode UpdateScene() override {
        // Counts the frames in which the base class let the scene's own update run, which is how
        // the tests see that the overlay or the help held it back.
        ++updates;
        sawOk = presses_.Held(Button::Ok);
        sawPerformance = presses_.Held(Button::Performance);
        sawCancel = presses_.Held(Button::Cancel);
        return SceneCode::Stay;
    }
    void DrawScene(int level) override { lastLevel = level; }
    const char* KindName() const override { return "plain"; }
    HelpTopic Topic() const override { return HelpTopic::Town; }
    int updates = 0;
    int lastLevel = -1;
    // These three hold what the latest update saw. While the scene is frozen they keep their old
    // values, so they say something new only when updates has moved on.
    bool sawOk = false;
    bool sawPerformance = false;
    bool sawCancel = false;
};

class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() {
        f.hp.Joystick().SetAttached(true);
        // The fixture's application goes first: assigning the new one directly would build it
        // while the old one still existed on the same services.
        f.app = nullptr;
        f.app = std::make_unique<GameApp>(f.hp.Services());
        auto owned = std::make_unique<PlainScene>(f.app->Context());
        // Ownership moves to the application in SetScene, so this plain pointer is good only while
        // the application keeps the scene.
        scene = owned.get();
        f.app->SetScene(std::move(owned));
    }
    InputDevice& In() { return f.app->input; }
    // The buttons read once a frame, as the application reads them.
    PressTracker presses;
    // One scene update with these keys and joystick buttons held.
    SceneCode Step(std::initializer_list<int> keys = {}, std::initializer_list<int> buttons = {}) {
        // Everything is let go first, so nothing carries over from the Step before. Two Steps with
        // the same key are one long press; an empty Step between them makes two.
        f.hp.Keyboard().ReleaseAll();
        for (int k : keys) f.hp.Keyboard().SetKey(k, true);
        for (int b = 0; b < 32; ++b) f.hp.Joystick().SetButton(b, false);
        for (int b : buttons) f.hp.Joystick().SetButton(b, true);
        presses.Feed(ReadHeld(In()));
        const SceneCode code = scene->Update(presses.Current());
        In().EndFrame();
        return code;
    }
    void OpenOverlay() {
        Step({key::F3});
        // A failed ASSERT here ends only this helper, not the test that called it.
        ASSERT_TRUE(f.app->CurrentScene()->configMode);
        ASSERT_TRUE(scene->overlayVisible);
    }
    void MoveTo(int line) {
        while (scene->overlayCursor != line) {
            Step({key::Down});
            Step();
        }
    }

    AppFixture f;
    PlainScene* scene = nullptr;
};

TEST_F(OverlayTest, AssigningAButtonSwapsWithTheLineThatHadIt) {
    OpenOverlay();
    In().performanceButton = 5;
    MoveTo(2);
    Step({}, {5});
    EXPECT_EQ(In().okButton, 5);
    EXPECT_EQ(In().performanceButton, 3) << "the line that had button 5 takes the old OK button";
    EXPECT_EQ(In().starCollectionButton, 1);
    EXPECT_EQ(In().cancelButton, 4);
}

TEST_F(OverlayTest, ThreeDownsAndButtonSixGoToCancel) {
    OpenOverlay();
    for (int i = 0; i < 3; ++i) {
        Step({key::Down});
        Step();
    }
    Step({}, {6});
    EXPECT_EQ(In().cancelButton, 6);
}

TEST_F(OverlayTest, HeldArrowBlocksAssignmentAndHighButtonsAreIgnored) {
    OpenOverlay();
    Step({key::Down}, {7});
    Step({key::Down}, {7});
    EXPECT_EQ(scene->overlayCursor, 1) << "held down moves once";
    EXPECT_EQ(In().starCollectionButton, 1) << "nothing is assigned while the arrow is held";
    Step({}, {12, 20, 31});
    EXPECT_EQ(In().starCollectionButton, 1) << "buttons 12..31 cannot be assigned";
    Step({}, {9, 8});
    EXPECT_EQ(In().starCollectionButton, 8) << "the lowest held button wins";
}

TEST_F(OverlayTest, CursorWrapsBothWays) {
    OpenOverlay();
    Step({key::Up});
    EXPECT_EQ(scene->overlayCursor, 4);
    Step();
    Step({key::Down});
    EXPECT_EQ(scene->overlayCursor, 0);
}

TEST_F(OverlayTest, EnterClosesOnlyOnExit) {
    OpenOverlay();
    Step({key::Return});
    EXPECT_TRUE(f.app->CurrentScene()->configMode) << "Enter on a button line does nothing";
    MoveTo(4);
    Step({key::Return});
    EXPECT_FALSE(f.app->CurrentScene()->configMode);
    EXPECT_FALSE(scene->overlayVisible);
}

TEST_F(OverlayTest, ClosingButtonIsNotSeenBelowUntilReleased) {
    struct Case {
        const char* what;
        std::initializer_list<int> keys;
        std::initializer_list<int> buttons;
    };
    const Case cases[] = {
        {"Enter", {key::Return}, {}},
        {"Z", {key::Z}, {}},
        {"OK button", {}, {3}},
        {"Performance button", {}, {0}},
        {"Enter and Z together", {key::Return, key::Z}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenOverlay();
        Step();
        MoveTo(4);
        Step(c.keys, c.buttons);
        ASSERT_FALSE(f.app->CurrentScene()->configMode);
        // Taken after the closing Step, so the eight held frames below have to add exactly eight:
        // the button is hidden from the scene, but the scene is not paused.
        const int updates = scene->updates;
        for (int frame = 0; frame < 8; ++frame) {
            Step(c.keys, c.buttons);
            EXPECT_FALSE(scene->sawOk || scene->sawPerformance) << "frame " << frame << " after closing";
        }
        EXPECT_EQ(scene->updates, updates + 8) << "the scene runs again at once";
        Step();
        Step(c.keys, c.buttons);
        EXPECT_TRUE(scene->sawOk || scene->sawPerformance) << "a new press after the release is seen";
        Step();
    }
}

TEST_F(OverlayTest, OverlayFreezesTheFadeAndDimsOtherwise) {
    // Three frames leave the eleven-frame fade-in unfinished, so the overlay opens in the middle
    // of it.
    Step();
    Step();
    Step();
    ASSERT_EQ(scene->phase, PlainPhase::FadeIn);
    OpenOverlay();
    // Read after opening, so the test does not depend on whether the Step that opens the overlay
    // still counts a frame.
    const int frozenAt = scene->phaseFrames;
    const int updates = scene->updates;
    Step();
    Step();
    EXPECT_EQ(scene->phaseFrames, frozenAt);
    EXPECT_EQ(scene->updates, updates) << "the scene's own update does not run under the overlay";
    scene->Draw();
    EXPECT_EQ(scene->lastLevel, FadeInLevel(frozenAt)) << "the fade level wins over the dimming";

    MoveTo(4);
    Step({key::Z});
    for (int i = 0; i < 12; ++i) Step();
    ASSERT_EQ(scene->phase, PlainPhase::Running);
    OpenOverlay();
    scene->Draw();
    EXPECT_EQ(scene->lastLevel, 200);
}

// F1 shows the controls over the scene: the scene stands still, F1 or Esc closes the help, and
// the closing key does not reach the scene (Esc is Cancel, which quits from the title).
TEST_F(OverlayTest, HelpFreezesTheSceneAndItsClosingKeyStaysAbove) {
    // Both passes use the same scene, so updates is compared with its value in this pass, and the
    // key has to be let go at the end.
    for (int closing : {key::F1, key::Escape}) {
        SCOPED_TRACE(closing == key::F1 ? "F1" : "Esc");
        for (int i = 0; i < 12; ++i) Step();
        ASSERT_EQ(scene->phase, PlainPhase::Running);
        Step({key::F1});
        ASSERT_TRUE(scene->HelpShown());
        const int frozenAt = scene->phaseFrames;
        const int updates = scene->updates;
        for (int i = 0; i < 5; ++i) Step({key::F1, key::Return, key::Z});
        Step();
        EXPECT_TRUE(scene->HelpShown()) << "a held F1 neither closes nor reopens it";
        EXPECT_EQ(scene->updates, updates) << "the scene's own update does not run under the help";
        EXPECT_EQ(scene->phaseFrames, frozenAt);
        EXPECT_FALSE(f.app->CurrentScene()->configMode);

        Step({closing});
        EXPECT_FALSE(scene->HelpShown());
        for (int i = 0; i < 5; ++i) {
            Step({closing});
            EXPECT_FALSE(scene->HelpShown()) << "frame " << i << ": the held key does not reopen it";
            EXPECT_FALSE(scene->sawCancel) << "frame " << i << ": the closing key is not seen below";
        }
        // Five held frames give five updates: the Step that closed the help did not run the
        // scene's own update.
        EXPECT_EQ(scene->updates, updates + 5) << "the scene runs again at once";
        Step();
        Step({key::Escape});
        EXPECT_TRUE(scene->sawCancel) << "a new Esc after the release is the scene's again";
        Step();
    }
}

// The help names the keys the player chose, in the language in use; with the default keys it
// shows its own texts.
TEST_F(OverlayTest, HelpNamesThePlayersKeys) {
    constexpr int Backspace = 0x0E, W = 0x11, A = 0x1E, S = 0x1F, D = 0x20, Space = 0x39, C = 0x2E;
    Settings chosen;
    // The array is indexed by Button: the four directions, performance, star collection, OK and
    // cancel. OK keeps its default, Return, while cancel moves to Backspace.
    chosen.keys = {W, S, A, D, Space, C, key::Return, Backspace};
    struct Case {
        bool ownKeys;
        Language language;
        HelpTopic topic;
        int row;
        const char* shown;
    };
    // A row whose keys are unchanged keeps its own text, so Title row 0 still says Enter with the
    // player's keys. Town row 4 has the changed cancel key in it, so it is put together from key
    // names, and there the same OK key reads Return.
    const Case cases[] = {
        {false, Language::Japanese, HelpTopic::Area, 0, "矢印キー／スティック"},
        {false, Language::Japanese, HelpTopic::Area, 2, "X（押したまま）／ボタン1"},
        {false, Language::Japanese, HelpTopic::Town, 4, "Enter・Esc"},
        {false, Language::Japanese, HelpTopic::Title, 5, "F1・Esc"},
        {false, Language::English, HelpTopic::Area, 2, "X (held) / button 1"},
        {false, Language::English, HelpTopic::Town, 4, "Enter, Esc"},
        {true, Language::Japanese, HelpTopic::Area, 0, "W S A D／スティック"},
        {true, Language::Japanese, HelpTopic::Town, 0, "W S／スティック"},
        {true, Language::Japanese, HelpTopic::Town, 1, "A D／スティック"},
        {true, Language::Japanese, HelpTopic::Area, 1, "Space／ボタン0"},
        {true, Language::Japanese, HelpTopic::Area, 2, "C（押したまま）／ボタン1"},
        {true, Language::Japanese, HelpTopic::Title, 0, "Enter／ボタン3"},
        {true, Language::Japanese, HelpTopic::Title, 1, "Backspace／ボタン4"},
        {true, Language::Japanese, HelpTopic::Town, 4, "Return・Backspace"},
        {true, Language::Japanese, HelpTopic::Title, 5, "F1・Backspace"},
        {true, Language::English, HelpTopic::Area, 2, "C (held) / button 1"},
        {true, Language::English, HelpTopic::Title, 5, "F1, Backspace"},
    };
    std::filesystem::create_directory(f.dir.File("lang"));
    // The English texts come from this catalogue in the fixture's folder, so it has to be there
    // before ApplySettings asks for the language.
    std::filesystem::copy_file(TESS_CATALOGUES "/en.po", f.dir.File("lang/en.po"));
    for (const Case& c : cases) {
        Settings settings = c.ownKeys ? chosen : Settings{};
        settings.language = c.language;
        f.app->ApplySettings(settings);
        EXPECT_EQ(Utf8(HelpKeys(c.topic, c.row, f.app->input, f.app->texts).c_str()), Utf8(c.shown))
            << LanguageCode(c.language) << (c.ownKeys ? ", own keys" : "") << ", row " << c.row;
    }
}

// With the player's own Cancel key, that key closes the help and Esc is just a key.
TEST_F(OverlayTest, ThePlayersCancelKeyClosesTheHelp) {
    constexpr int Backspace = 0x0E;
    Settings settings;
    settings.keys[static_cast<std::size_t>(Button::Cancel)] = Backspace;
    f.app->ApplySettings(settings);
    for (int i = 0; i < 12; ++i) Step();
    Step({key::F1});
    ASSERT_TRUE(scene->HelpShown());
    Step();
    Step({key::Escape});
    EXPECT_TRUE(scene->HelpShown()) << "Esc is no longer Cancel";
    Step();
    Step({Backspace});
    EXPECT_FALSE(scene->HelpShown());
    // The closing press is still held. The scene runs again in this Step, so sawCancel is a fresh
    // reading and not one from before the help.
    Step({Backspace});
    EXPECT_FALSE(scene->sawCancel) << "the closing press is not seen below";
    Step();
    Step({key::Escape});
    EXPECT_FALSE(scene->sawCancel) << "Esc is not Cancel below either";
    // Esc goes up and Backspace goes down in one Step; Backspace was up the frame before, so it
    // counts as a new press.
    Step({Backspace});
    EXPECT_TRUE(scene->sawCancel) << "a new press of the player's key is the scene's Cancel";
}

TEST_F(OverlayTest, HelpAndButtonConfigurationDoNotOpenOverEachOther) {
    OpenOverlay();
    Step();
    Step({key::F1});
    EXPECT_FALSE(scene->HelpShown()) << "no help over the button configuration";
    MoveTo(4);
    Step({key::Z});
    Step();
    ASSERT_FALSE(f.app->CurrentScene()->configMode);
    Step({key::F1});
    ASSERT_TRUE(scene->HelpShown());
    Step();
    Step({key::F3});
    EXPECT_FALSE(f.app->CurrentScene()->configMode) << "no button configuration over the help";
    EXPECT_FALSE(scene->overlayVisible);
}

TEST_F(OverlayTest, HelpIsDrawnOverTheDimmedScene) {
    for (int i = 0; i < 12; ++i) Step();
    ASSERT_TRUE(f.app->DrawFrame());
    // PlainScene draws nothing itself, so this counts what a frame holds without the help. The
    // help's quads come after these, which makes quads[plain] its first one, the panel.
    const std::size_t plain = f.hp.Renderer().LastFrame().quads.size();
    EXPECT_EQ(scene->lastLevel, 255);
    Step({key::F1});
    ASSERT_TRUE(f.app->DrawFrame());
    EXPECT_EQ(scene->lastLevel, 200);
    const auto& quads = f.hp.Renderer().LastFrame().quads;
    ASSERT_GT(quads.size(), plain + 2) << "a panel, its title bar and lines of text";
    const auto& panel = quads[plain];
    EXPECT_EQ(panel.colour, 0xEEFFFFFFu);
    EXPECT_FLOAT_EQ(panel.corners[0].x, 150);
    EXPECT_FLOAT_EQ(panel.corners[0].y, 150);
    EXPECT_FLOAT_EQ(panel.corners[2].x, 874);
    // Thirteen lines of 24 from 160 end at 472, so the bottom has to lie between 472 and 640.
    EXPECT_GT(panel.corners[2].y, 160 + 24 * 13) << "tall enough for the town's thirteen lines";
    EXPECT_LT(panel.corners[2].y, 640);
}

TEST_F(OverlayTest, FadeOutReturnsTheNextCodeOnItsEleventhFrame) {
    for (int i = 0; i < 11; ++i) Step();
    ASSERT_EQ(scene->phase, PlainPhase::Running);
    // nextCode, the phase and a frame count of 0 are set by hand, as this scene does not leave
    // Running by itself. The first ten updates still return Stay, and the eleventh hands over
    // nextCode.
    scene->nextCode = SceneCode::ToHub;
    scene->phase = PlainPhase::FadeOut;
    scene->phaseFrames = 0;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Step(), SceneCode::Stay) << i;
    EXPECT_EQ(Step(), SceneCode::ToHub);
}

// One frame count and what the logo and the title show at it. The same table serves both phases;
// logo is -1 where the logo has already ended.
struct LevelCase {
    int f;
    int logo, picture, text, typed;
};

class TitleTest : public ::testing::Test {
protected:
    // The cast is not checked, so this may be called only while the title is the current scene.
    TitleScene& Title() { return *static_cast<TitleScene*>(f.app->CurrentScene()); }
    AppFixture f;
};

// The colours are read off what the title hands the renderer: the logo's alpha, the picture's
// grey, the typed title's grey, and how much of the title is typed (its line grows).
TEST_F(TitleTest, ColoursFollowTheTimeline) {
    // The columns are 255 * f over 100 for the logo, 250 for the picture and 125 for the text, cut
    // to whole numbers and held at 255: f = 99 gives 252, 100 and 201. From 100 on the logo falls
    // by the same amounts: at 124 it is 255 - 61 = 194. typed grows by one a frame up to 10. The
    // rows must stay in rising order of f, because the loops only run frames forward.
    const LevelCase cases[] = {
        {1, 2, 1, 2, 1},       {9, 22, 9, 18, 9},     {10, 25, 10, 20, 10},
        {99, 252, 100, 201, 10}, {100, 255, 102, 204, 10}, {124, 194, 126, 252, 10}, {125, 192, 127, 255, 10},
        {199, 3, 202, 255, 10}, {249, -1, 253, 255, 10}, {250, -1, 255, 255, 10},
    };
    const auto grey = [](int g) { return 0xFF000000u + static_cast<std::uint32_t>(g) * 0x010101u; };
    // The logo's frames first, then the title's.
    f.Frame();
    for (const LevelCase& c : cases) {
        // The logo lasts 200 frames, so it has no quad to check at 249 and 250.
        if (c.logo < 0) continue;
        while (Title().phaseFrames < c.f) f.Frame();
        ASSERT_EQ(Title().phase, TitlePhase::Logo);
        const auto& quads = f.hp.Renderer().LastFrame().quads;
        ASSERT_FALSE(quads.empty()) << c.f;
        EXPECT_EQ(quads[0].colour, (static_cast<std::uint32_t>(c.logo) << 24) | 0xFFFFFFu) << "logo at " << c.f;
    }
    // Enter ends the logo and the title counts its own frames, so the table is walked again from f
    // = 1.
    f.Frame({key::Return});
    ASSERT_EQ(Title().phase, TitlePhase::Title);
    float lastWidth = 0;
    int lastTyped = 0;
    for (const LevelCase& c : cases) {
        while (Title().phaseFrames < c.f) f.Frame();
        const auto& quads = f.hp.Renderer().LastFrame().quads;
        ASSERT_FALSE(quads.empty()) << c.f;
        EXPECT_EQ(quads[0].colour, grey(c.picture)) << "picture at " << c.f;
        // Two bytes a character: one typed byte shows nothing yet.
        if (c.typed < 2) {
            EXPECT_EQ(quads.size(), 1u) << c.f;
            continue;
        }
        ASSERT_GE(quads.size(), 2u) << c.f;
        EXPECT_EQ(quads[1].colour, grey(c.text)) << "title text at " << c.f;
        const float width = quads[1].corners[1].x - quads[1].corners[0].x;
        // Nine typed bytes are four whole characters and ten are five, so the line must still grow
        // between those rows; after that its width stays.
        if (c.typed > lastTyped) {
            EXPECT_GT(width, lastWidth) << "typing at " << c.f;
        } else {
            EXPECT_FLOAT_EQ(width, lastWidth) << "typed whole at " << c.f;
        }
        lastWidth = width;
        lastTyped = c.typed;
    }
}

// The press that skips the logo belongs to the logo: kept down, it does not start the game;
// let go and pressed again on the title, it does.
TEST_F(TitleTest, OkHeldFromTheStartSkipsTheLogoOnly) {
    f.Frame({key::Return});
    EXPECT_EQ(Title().phase, TitlePhase::Title);
    for (int i = 0; i < 60; ++i) f.Frame({key::Return});
    EXPECT_EQ(Title().phase, TitlePhase::Title) << "the held key started the game";
    f.Frame({});
    f.Frame({key::Return});
    EXPECT_EQ(Title().phase, TitlePhase::FadeOut);
}

TEST_F(TitleTest, EnterThatClosesTheOverlayDoesNotStartTheGame) {
    f.Frame({key::Return});
    while (Title().phaseFrames < 20) f.Frame();
    ASSERT_EQ(Title().phase, TitlePhase::Title);
    f.Frame({key::F3});
    f.Frame({key::Up});
    ASSERT_EQ(Title().overlayCursor, 4);
    // The first of the eight frames closes the overlay; in the other seven Enter is merely still
    // down.
    for (int frame = 0; frame < 8; ++frame) f.Frame({key::Return});
    EXPECT_FALSE(f.app->CurrentScene()->configMode);
    EXPECT_EQ(Title().phase, TitlePhase::Title) << "the Enter that closed the overlay started the game";
    f.Frame();
    f.Frame({key::Return});
    EXPECT_EQ(Title().phase, TitlePhase::FadeOut) << "a fresh Enter starts it";
}

TEST_F(TitleTest, CancelOnTheFirstFrameQuits) {
    EXPECT_EQ(f.Frame({key::Escape}), FrameResult::Quit);
}

TEST_F(TitleTest, LogoEndsAfter200FramesAndTheTitleReturnsToItAfter10000) {
    for (int i = 0; i < 200; ++i) f.Frame();
    EXPECT_EQ(Title().phase, TitlePhase::Title);
    // No key is pressed here, so only the frame count can bring the logo back.
    for (int i = 0; i < 10001; ++i) f.Frame();
    EXPECT_EQ(Title().phase, TitlePhase::Logo);
}

TEST_F(TitleTest, PromptBlinksFromFrame260) {
    f.Frame({key::Return});
    // Frames only run forward, so the calls below must ask for rising frame numbers.
    auto quadsAt = [&](int frame) {
        while (Title().phaseFrames < frame) f.Frame();
        return f.hp.Renderer().LastFrame().quads.size();
    };
    const std::size_t hidden = quadsAt(250);
    const std::size_t hintOnly = quadsAt(255);
    const std::size_t prompt = quadsAt(260);
    // The hint is drawn with one quad a character, spaces included, so it adds 23.
    EXPECT_EQ(hintOnly, hidden + std::string("F3Key : JoyStick Config").size());
    EXPECT_EQ(prompt, hintOnly + 1) << "the prompt is one line of the system font";
    EXPECT_EQ(quadsAt(280), hintOnly) << "hidden again for 20 frames";
}

// The prompt names the key the player has for OK, and the controller's button once one is
// plugged in, in the language in use.
TEST_F(TitleTest, PromptNamesThePlayersOkKey) {
    constexpr int Space = 0x39;
    const struct {
        bool ownKey, controller;
        Language language;
        const char* prompt;
    } cases[] = {
        {false, false, Language::Japanese, "Enter キーで始める"},
        {true, false, Language::Japanese, "Space キーで始める"},
        {false, true, Language::Japanese, "Enter キー／ボタン3で始める"},
        {false, false, Language::English, "Press Enter"},
        {true, false, Language::English, "Press Space"},
        {true, true, Language::English, "Press Space / button 3"},
    };
    std::filesystem::create_directory(f.dir.File("lang"));
    std::filesystem::copy_file(TESS_CATALOGUES "/en.po", f.dir.File("lang/en.po"));
    f.Frame();
    for (const auto& c : cases) {
        Settings settings;
        if (c.ownKey) settings.keys[static_cast<std::size_t>(Button::Ok)] = Space;
        settings.language = c.language;
        f.app->ApplySettings(settings);
        f.hp.Joystick().SetAttached(c.controller);
        // No frame runs between the cases, so Prompt has to follow the settings and the joystick
        // as they are at the moment of the call.
        EXPECT_EQ(Utf8(Title().Prompt().c_str()), Utf8(c.prompt))
            << LanguageCode(c.language) << (c.ownKey ? ", own key" : "") << (c.controller ? ", controller" : "");
    }
}

TEST_F(TitleTest, BuildingTheTitleReloadsTheButtonFileAndClearsTheClearMark) {
    ASSERT_TRUE(WriteBytes(f.dir.File("ipt.ipt"), {0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0}));
    // Differs from the 9 expected below, which shows that the first frame read the file over what
    // was in memory. The file and both values have to be in place before that frame.
    f.app->input.cancelButton = 6;
    f.app->session.gameCleared = true;
    f.Frame();
    EXPECT_EQ(f.app->input.cancelButton, 9);
    EXPECT_FALSE(f.app->session.gameCleared);
}

// The ending over a game whose every picture tells what it is: each book's mended and damaged
// pictures a colour of their own, and the poet's sheet two cells of different colours.
class EndingDrawTest : public ::testing::Test {
protected:
    static constexpr int kBookSize = 16;
    // Shows names a picture by the exact colour of one pixel, so a colour added here must differ
    // from all the others, the poet's cells included.
    static std::uint32_t MendedColour(int book) { return 0xFF30A000u + static_cast<std::uint32_t>(book); }
    static std::uint32_t DamagedColour(int book) { return 0xFF7050F0u - static_cast<std::uint32_t>(book); }
    static constexpr std::uint32_t kCellColour[2] = {0xFF8080FFu, 0xFF40E0E0u};

    EndingDrawTest() {
        const std::string pictures = f.dir.Path() + "/picture/";
        for (int book = 0; book < PictureBookSet::kBookCount; ++book) {
            const std::string tag = std::to_string(book);
            EXPECT_TRUE(WriteSpp(pictures + "P_" + tag + ".spp", SolidImage(kBookSize, kBookSize, MendedColour(book))));
            EXPECT_TRUE(
                WriteSpp(pictures + "B_P_" + tag + ".spp", SolidImage(kBookSize, kBookSize, DamagedColour(book))));
        }
        platform::Image sheet = SolidImage(128, 64, kCellColour[0]);
        for (int y = 0; y < 64; ++y)
            for (int x = 64; x < 128; ++x) SetPixel(sheet, x, y, kCellColour[1]);
        EXPECT_TRUE(WriteSpp(pictures + "DEMIROP.spp", sheet));
        // Built again so that the books and the sheet are these pictures.
        f.app.reset();
        f.app = std::make_unique<GameApp>(f.hp.Services());
    }

    // What a quad shows: "mended N", "damaged N", "poet cell N", else "text".
    std::string Shows(const platform::DisplayListRenderer::Quad& quad) {
        const platform::Image* pixels = f.hp.Renderer().TexturePixels(quad.texture);
        if (!pixels) return "no picture";
        // Each book picture and each poet cell is one colour throughout, so the top-left pixel of
        // the quad's source is enough, and for the poet it tells which cell was cut out.
        const std::uint32_t colour = PixelAt(*pixels, quad.source.left, quad.source.top);
        for (int book = 0; book < PictureBookSet::kBookCount; ++book) {
            if (colour == MendedColour(book)) return "mended " + std::to_string(book);
            if (colour == DamagedColour(book)) return "damaged " + std::to_string(book);
        }
        for (int cell = 0; cell < 2; ++cell)
            if (colour == kCellColour[cell]) return "poet cell " + std::to_string(cell);
        return "text";
    }

    AppFixture f;
};

// Frame by frame from the ending's first frame: which book pictures are drawn at which corners
// and how dark, how large and clear the poet is, and the text line over everything. The poet's
// frame count n is the frame number; the slide show's own count f starts at frame 11, after the
// fade-in, so f = n - 11.
TEST_F(EndingDrawTest, BooksCrossFadeInTheCornersUnderTheShrinkingPoet) {
    struct Point {
        float x, y;
    };
    // The corners: the current book of an even index takes B and D, the next one A and C, and
    // the other way round for an odd index. The left corner shows the damaged picture, the
    // right one the mended picture.
    constexpr Point kA{256, 578}, kB{256, 190}, kC{768, 190}, kD{768, 578};
    struct Book {
        // With p = f % 1100, a book stays at grey 255 up to p = 1000. Then the next book's grey is
        // (p - 1000) * 255 / 100, cut to a whole number, and the current one's is 255 less that.
        // Frame 2161: f = 2150, book 1, p = 1050, so book 2 has 127 and book 1 has 128.
        int index, grey;
        Point left, right;
    };
    // Frame n gives scale (7000 - n) / 1000, alpha 80 + n / 50 and cell n / 40 % 2, where the last
    // two divide whole numbers. Frame 2161: scale 4.839, alpha 80 + 43 = 123, and 2161 / 40 = 54,
    // so cell 0.
    struct Poet {
        int cell;
        float scale;
        int alpha;
    };
    // books lists the current book first, then the one coming up, and poet counts only with
    // poetShown. The rows stand in rising frame order because the loop below only runs forward.
    struct Row {
        int frame;
        std::vector<Book> books;
        bool poetShown;
        Poet poet;
    };
    const Row rows[] = {
        // The fade-in does not darken the ending: book 0 at full grey from the first frame.
        {1, {{0, 255, kB, kD}}, true, {0, 6.999f, 80}},
        {11, {{0, 255, kB, kD}}, true, {0, 6.989f, 80}},
        // f = 1000: still book 0 alone at full grey.
        {1011, {{0, 255, kB, kD}}, true, {1, 5.989f, 100}},
        // f = 1001: book 0 starts to darken, book 1 comes up at the other diagonal.
        {1012, {{0, 253, kB, kD}, {1, 2, kA, kC}}, true, {1, 5.988f, 100}},
        {1110, {{0, 3, kB, kD}, {1, 252, kA, kC}}, true, {1, 5.89f, 102}},
        // f = 1100: book 1 is the current book, alone, on A and C.
        {1111, {{1, 255, kA, kC}}, true, {1, 5.889f, 102}},
        {2161, {{1, 128, kA, kC}, {2, 127, kB, kD}}, true, {0, 4.839f, 123}},
        // The poet's last frames: cells change every 40 frames, and at n = 7000 she is gone.
        {6959, {{6, 255, kB, kD}}, true, {1, 0.041f, 219}},
        {6960, {{6, 255, kB, kD}}, true, {0, 0.040f, 219}},
        {6998, {{6, 255, kB, kD}}, true, {0, 0.002f, 219}},
        {7000, {{6, 255, kB, kD}}, false, {}},
        // Book 8 fades towards a book that does not exist: the other corners stay dark.
        {9861, {{8, 128, kB, kD}}, false, {}},
        // Line 18 shows without a book, and so does "THE END".
        {10011, {}, false, {}},
        {11511, {}, false, {}},
    };

    struct Drawn {
        std::string shows;
        Point topLeft, bottomRight;
        std::uint32_t colour;
    };
    const auto grey = [](int alpha, int g) {
        return (static_cast<std::uint32_t>(alpha) << 24) | static_cast<std::uint32_t>(g) * 0x010101u;
    };
    f.app->SetScene(std::make_unique<EndingScene>(f.app->Context()));
    int frame = 0;
    for (const Row& row : rows) {
        while (frame < row.frame) {
            f.Frame();
            ++frame;
        }
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        std::vector<Drawn> expected;
        for (const Book& book : row.books) {
            // A 16 x 16 picture at the top left of its 512 x 512 cell, at scale 0.7.
            const auto at = [&](Point centre, const std::string& shows, int alpha) {
                // Half of the 512 cell at scale 0.7 is 179.2, so on kB the picture starts at
                // (76.8, 10.8); it is 16 * 0.7 = 11.2 wide and ends at (88, 22).
                expected.push_back({shows,
                                    {centre.x - 256 * 0.7f, centre.y - 256 * 0.7f},
                                    {centre.x + (kBookSize - 256) * 0.7f, centre.y + (kBookSize - 256) * 0.7f},
                                    grey(alpha, book.grey)});
            };
            const std::string n = std::to_string(book.index);
            // Both pictures are drawn at each corner, the hidden one with alpha 0, so a book adds
            // four entries. Their order here is the drawing order the quads are compared in,
            // mended before damaged.
            at(book.left, "mended " + n, 0);
            at(book.left, "damaged " + n, 255);
            at(book.right, "mended " + n, 255);
            at(book.right, "damaged " + n, 0);
        }
        if (row.poetShown) {
            // The cell is 64 wide and centred on (512, 384): at scale 6.999 half is about 224, so
            // it reaches from 288 to 736 across.
            const float half = 32 * row.poet.scale;
            expected.push_back({"poet cell " + std::to_string(row.poet.cell),
                                {512 - half, 384 - half},
                                {512 + half, 384 + half},
                                (static_cast<std::uint32_t>(row.poet.alpha) << 24) | 0xFFFFFFu});
        }
        const auto& quads = f.hp.Renderer().LastFrame().quads;
        ASSERT_EQ(quads.size(), expected.size() + 1) << "the pictures, then the text line";
        for (std::size_t q = 0; q < expected.size(); ++q) {
            SCOPED_TRACE(testing::Message() << "quad " << q << ", " << expected[q].shows);
            EXPECT_EQ(Shows(quads[q]), expected[q].shows);
            // One frame changes the scale by 0.001 and so the poet's edge by 0.032, which means a
            // tolerance of 0.01 still catches a slip of one frame.
            EXPECT_NEAR(quads[q].corners[0].x, expected[q].topLeft.x, 0.01f);
            EXPECT_NEAR(quads[q].corners[0].y, expected[q].topLeft.y, 0.01f);
            EXPECT_NEAR(quads[q].corners[2].x, expected[q].bottomRight.x, 0.01f);
            EXPECT_NEAR(quads[q].corners[2].y, expected[q].bottomRight.y, 0.01f);
            EXPECT_EQ(quads[q].colour, expected[q].colour);
        }
        // The last quad is drawn last, over the books and the poet. Its corner and colour are the
        // same in every row, whichever line of text is up.
        const auto& text = quads.back();
        EXPECT_EQ(Shows(text), "text");
        EXPECT_FLOAT_EQ(text.corners[0].x, 180);
        EXPECT_FLOAT_EQ(text.corners[0].y, 384);
        EXPECT_EQ(text.colour, 0xFFFFFFFFu);
    }
}

}  // namespace
