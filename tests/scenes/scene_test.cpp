#include <gtest/gtest.h>

#include "app_fixture.h"
#include "platform/input_sources.h"
#include "scenes/scene.h"
#include "scenes/title_scene.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

TEST(FadeTest, LevelsFrameByFrame) {
    const int in[11] = {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    const int out[11] = {255, 229, 204, 178, 153, 127, 102, 76, 51, 25, 0};
    for (int f = 0; f <= 10; ++f) {
        EXPECT_EQ(FadeInLevel(f), in[f]) << f;
        EXPECT_EQ(FadeOutLevel(f), out[f]) << f;
    }
}

// A scene with the base fade-in that counts its own updates.
class PlainScene : public Scene {
public:
    PlainScene(GraphicsDevice& d, InputDevice& i) : Scene(d, i) { ok = true; }
    int UpdateScene() override {
        ++updates;
        sawOk = input_.OkHeld();
        sawPerformance = input_.PerformanceHeld();
        return kStay;
    }
    void DrawScene(int level) override { lastLevel = level; }
    const char* KindName() const override { return "plain"; }
    int updates = 0;
    int lastLevel = -1;
    bool sawOk = false;
    bool sawPerformance = false;
};

class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() {
        f.hp.Joystick().SetAttached(true);
        f.app = nullptr;
        Instance = nullptr;
        f.app = std::make_unique<GameApp>(f.hp.Services());
        Instance = f.app.get();
        auto owned = std::make_unique<PlainScene>(f.app->device, f.app->input);
        scene = owned.get();
        f.app->SetScene(std::move(owned));
    }
    InputDevice& In() { return f.app->input; }
    // One scene update with these keys and joystick buttons held.
    int Step(std::initializer_list<int> keys = {}, std::initializer_list<int> buttons = {}) {
        f.hp.Keyboard().ReleaseAll();
        for (int k : keys) f.hp.Keyboard().SetKey(k, true);
        for (int b = 0; b < 32; ++b) f.hp.Joystick().SetButton(b, false);
        for (int b : buttons) f.hp.Joystick().SetButton(b, true);
        const int code = scene->Update();
        In().EndFrame();
        return code;
    }
    void OpenOverlay() {
        Step({key::F3});
        ASSERT_TRUE(f.app->configMode);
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
    EXPECT_TRUE(f.app->configMode) << "Enter on a button line does nothing";
    MoveTo(4);
    Step({key::Return});
    EXPECT_FALSE(f.app->configMode);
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
        ASSERT_FALSE(f.app->configMode);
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
    Step();
    Step();
    Step();
    ASSERT_EQ(scene->phase, 0);
    OpenOverlay();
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
    ASSERT_EQ(scene->phase, 1);
    OpenOverlay();
    scene->Draw();
    EXPECT_EQ(scene->lastLevel, 200);
}

TEST_F(OverlayTest, FadeOutReturnsTheNextCodeOnItsEleventhFrame) {
    for (int i = 0; i < 11; ++i) Step();
    ASSERT_EQ(scene->phase, 1);
    scene->nextCode = kToHub;
    scene->phase = kPhaseFadeOut;
    scene->phaseFrames = 0;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Step(), kStay) << i;
    EXPECT_EQ(Step(), kToHub);
}

struct LevelCase {
    int f;
    int logo, picture, text, typed;
};

class TitleTest : public ::testing::Test {
protected:
    TitleScene& Title() { return *static_cast<TitleScene*>(f.app->CurrentScene()); }
    AppFixture f;
};

// The colours are read off what the title hands the renderer: the logo's alpha, the picture's
// grey, the typed title's grey, and how much of the title is typed (its line grows).
TEST_F(TitleTest, ColoursFollowTheTimeline) {
    const LevelCase cases[] = {
        {1, 2, 1, 2, 1},       {9, 22, 9, 18, 9},     {10, 25, 10, 20, 10},
        {99, 252, 100, 201, 10}, {100, 255, 102, 204, 10}, {124, 194, 126, 252, 10}, {125, 192, 127, 255, 10},
        {199, 3, 202, 255, 10}, {249, -1, 253, 255, 10}, {250, -1, 255, 255, 10},
    };
    const auto grey = [](int g) { return 0xFF000000u + static_cast<std::uint32_t>(g) * 0x010101u; };
    // The logo's frames first, then the title's.
    f.Frame();
    for (const LevelCase& c : cases) {
        if (c.logo < 0) continue;
        while (Title().phaseFrames < c.f) f.Frame();
        ASSERT_EQ(Title().phase, TitleScene::kLogo);
        const auto& quads = f.hp.Renderer().LastFrame().quads;
        ASSERT_FALSE(quads.empty()) << c.f;
        EXPECT_EQ(quads[0].colour, (static_cast<std::uint32_t>(c.logo) << 24) | 0xFFFFFFu) << "logo at " << c.f;
    }
    f.Frame({key::Return});
    ASSERT_EQ(Title().phase, TitleScene::kTitle);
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
        if (c.typed > lastTyped) {
            EXPECT_GT(width, lastWidth) << "typing at " << c.f;
        } else {
            EXPECT_FLOAT_EQ(width, lastWidth) << "typed whole at " << c.f;
        }
        lastWidth = width;
        lastTyped = c.typed;
    }
}

TEST_F(TitleTest, OkHeldFromTheStartSkipsTheLogo) {
    f.Frame({key::Return});
    EXPECT_EQ(Title().phase, TitleScene::kTitle);
    int frames = 1;
    while (Title().phase == TitleScene::kTitle) {
        f.Frame({key::Return});
        ++frames;
    }
    EXPECT_EQ(Title().phase, kPhaseFadeOut);
    EXPECT_EQ(frames, 12) << "11 frames of the title screen, then the fade-out";
}

TEST_F(TitleTest, EnterThatClosesTheOverlayDoesNotStartTheGame) {
    f.Frame({key::Return});
    while (Title().phaseFrames < 20) f.Frame();
    ASSERT_EQ(Title().phase, TitleScene::kTitle);
    f.Frame({key::F3});
    f.Frame({key::Up});
    ASSERT_EQ(Title().overlayCursor, 4);
    for (int frame = 0; frame < 8; ++frame) f.Frame({key::Return});
    EXPECT_FALSE(f.app->configMode);
    EXPECT_EQ(Title().phase, TitleScene::kTitle) << "the Enter that closed the overlay started the game";
    f.Frame();
    f.Frame({key::Return});
    EXPECT_EQ(Title().phase, kPhaseFadeOut) << "a fresh Enter starts it";
}

TEST_F(TitleTest, CancelOnTheFirstFrameQuits) {
    EXPECT_EQ(f.Frame({key::Escape}), 999);
}

TEST_F(TitleTest, LogoEndsAfter200FramesAndTheTitleReturnsToItAfter10000) {
    for (int i = 0; i < 200; ++i) f.Frame();
    EXPECT_EQ(Title().phase, TitleScene::kTitle);
    for (int i = 0; i < 10001; ++i) f.Frame();
    EXPECT_EQ(Title().phase, TitleScene::kLogo);
}

TEST_F(TitleTest, PromptBlinksFromFrame260) {
    f.Frame({key::Return});
    auto quadsAt = [&](int frame) {
        while (Title().phaseFrames < frame) f.Frame();
        return f.hp.Renderer().LastFrame().quads.size();
    };
    const std::size_t hidden = quadsAt(250);
    const std::size_t hintOnly = quadsAt(255);
    const std::size_t prompt = quadsAt(260);
    EXPECT_EQ(hintOnly, hidden + std::string("F3Key : JoyStick Config").size());
    EXPECT_EQ(prompt, hintOnly + std::string("press start").size());
    EXPECT_EQ(quadsAt(280), hintOnly) << "hidden again for 20 frames";
}

TEST_F(TitleTest, BuildingTheTitleReloadsTheButtonFileAndClearsTheClearMark) {
    ASSERT_TRUE(WriteBytes(f.dir.File("ipt.ipt"), {0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0}));
    f.app->input.cancelButton = 6;
    f.app->gameCleared = true;
    f.Frame();
    EXPECT_EQ(f.app->input.cancelButton, 9);
    EXPECT_FALSE(f.app->gameCleared);
}

}  // namespace
