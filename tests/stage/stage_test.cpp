/*
 * Runs whole stages on the headless platform, from the table of areas through the gate, the boss
 * and the fall to the reward credited in the profile, and checks the panel helpers on their own.
 * The scene tests set kill counts, stars or positions directly on a built stage and then step it,
 * since the scene reacts to such values only in its next update. Key presses go through a tracker,
 * so how long a key has been held matters as well as whether it is down. The panel tests need no
 * scene and compare plain results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "input/press_tracker.h"
#include "lang/texts.h"
#include "platform/input_sources.h"
#include "progress/instrument_set.h"
#include "progress/player_profile.h"
#include "stage/enemies/wanderer.h"
#include "stage/stage_panels.h"
#include "stage/stage_scene.h"
#include "stage_fixture.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

class StageTest : public ::testing::Test {
protected:
    // The pictures have to be on disk before a stage is built, because a scene whose background is
    // missing does not come up in order. The fixed seed keeps random choices the same in every
    // run.
    StageTest() {
        WriteStagePictures(f.dir.Path());
        f.app->random.Seed(7);
    }
    std::unique_ptr<StageScene> Build(int area) {
        auto stage = std::make_unique<StageScene>(f.app->Context(), area);
        // An EXPECT rather than an ASSERT, because ASSERT returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(stage->IsOk());
        return stage;
    }
    // One scene update with exactly these keys held; returns its code.
    SceneCode Step(StageScene& stage, std::initializer_list<int> keys = {}) {
        f.hp.Keyboard().ReleaseAll();
        for (int k : keys) f.hp.Keyboard().SetKey(k, true);
        // The tracker is fed exactly once per update. A key held over several steps is then one
        // long press, and a new press needs a step without the key in between.
        presses.Feed(ReadHeld(f.app->input));
        return stage.Update(presses.Current());
    }
    // Takes two frames, one with the key down and one with it up, so that a following Press counts
    // as a new one.
    void Press(StageScene& stage, int k) {
        Step(stage, {k});
        Step(stage);
    }
    // Steps without keys until the stage reaches Play; does nothing if it is already there.
    void ToPlay(StageScene& stage) {
        while (stage.phase != StagePhase::Play) Step(stage);
    }

    AppFixture f;
    PressTracker presses;
};

TEST_F(StageTest, AreasAreRowsOfOneTable) {
    const struct {
        int area;
        float size;
        int required;
        EnemyKind bossKind;
        int spawners;
        float firstX, firstY;
    } cases[] = {
        {1, 1024, 50, EnemyKind::Chaser, 4, 512, 30},
        {2, 1024, 50, EnemyKind::Sidestepper, 4, 512, 30},
        {3, 1400, 50, EnemyKind::Charger, 4, 700, 30},
        {4, 1600, 50, EnemyKind::BorderPatrol, 4, 800, 30},
        {5, 1800, 100, EnemyKind::CentreSummoner, 4, 900, 30},
        {6, 2048, 500, EnemyKind::FinalCreature, 8, 30, 30},
    };
    for (const auto& c : cases) {
        auto stage = Build(c.area);
        EXPECT_FLOAT_EQ(stage->W, c.size);
        EXPECT_EQ(stage->required, c.required);
        EXPECT_EQ(stage->enemyField.bossKind, c.bossKind);
        // An ASSERT, because the lines below read the first spawner and would run off an empty
        // list.
        ASSERT_EQ(static_cast<int>(stage->enemyField.spawners.size()), c.spawners);
        EXPECT_FLOAT_EQ(stage->enemyField.spawners[0]->x, c.firstX);
        EXPECT_FLOAT_EQ(stage->enemyField.spawners[0]->y, c.firstY);
        // The poet starts in the middle and the gate lies at nine tenths of the height, for
        // example at 921.6 in a world of 1024.
        EXPECT_FLOAT_EQ(stage->poet.x, c.size / 2);
        EXPECT_FLOAT_EQ(stage->gate.y, 0.9f * c.size);
    }
    auto last = Build(6);
    const auto& s = last->enemyField.spawners;
    // Four columns are spread evenly between margins of 30: 30 + (2048 - 60) / 3 = 692.67 for the
    // second one. The spawners come in pairs, so indices 0 and 1 share the first column at the top
    // and bottom, index 2 starts the second column, and index 7 is in the last one at 2018.
    EXPECT_NEAR(s[2]->x, 692.67f, 0.01f);
    EXPECT_FLOAT_EQ(s[1]->y, 2048 - 30);
    EXPECT_FLOAT_EQ(s[7]->x, 2018);
    EXPECT_EQ(s[1]->kinds, (std::vector<EnemyKind>{EnemyKind::Dasher, EnemyKind::Darter}));
    EXPECT_EQ(f.app->currentBgm, 9);
}

TEST_F(StageTest, GateOpensAtTheRequirementAndTheBossComesAtTwiceIt) {
    auto stage = Build(1);
    stage->enemyField.bossKind = EnemyKind::AxisWalker;  // a kind the factory makes on this branch of the game
    ToPlay(*stage);
    // Area 1 requires 50 kills. The counts tested lie one below and exactly at each threshold: 49
    // and 50 for the gate, 99 and 100 for the boss.
    stage->enemyField.killCount = 49;
    Step(*stage);
    EXPECT_FALSE(stage->gate.IsOpen());
    stage->enemyField.killCount = 50;
    Step(*stage);
    EXPECT_TRUE(stage->gate.IsOpen());
    stage->enemyField.killCount = 99;
    Step(*stage);
    EXPECT_FALSE(stage->bossTint);
    stage->enemyField.killCount = 100;
    // The count stays at 100 for two frames, and the loop below must still find one boss and not
    // one for each frame.
    Step(*stage);
    Step(*stage);
    EXPECT_TRUE(stage->bossTint);
    int bosses = 0;
    for (const auto& enemy : stage->enemyField.enemies)
        if (enemy->bossMark) {
            ++bosses;
            // The boss appears in the middle of the 1024 wide world.
            EXPECT_FLOAT_EQ(enemy->x, 512);
        }
    EXPECT_EQ(bosses, 1);
}

TEST_F(StageTest, EnteringTheOpenGateClearsAndCreditsTheReward) {
    f.app->profile->stars = 5;
    auto stage = Build(1);
    ToPlay(*stage);
    // Opened by hand so that no kills are needed. With the poet moved onto the gate, the next step
    // takes her as having entered.
    stage->gate.Open();
    stage->starField.chargeStars = 120;
    stage->poet.x = stage->gate.x;
    stage->poet.y = stage->gate.y;
    Step(*stage);
    ASSERT_EQ(stage->phase, StagePhase::ClearText);
    EXPECT_EQ(stage->poet.state, PoetState::Cleared);
    // The collected stars pass to the poet in the frame after the gate is entered, when the star
    // field also changes to its reward mode.
    Step(*stage);
    EXPECT_EQ(stage->poet.stars, 120);
    EXPECT_TRUE(stage->starField.rewardMode);
    int frames = 0;
    // Z is held all through the typing and must not shorten it. The limit of 500 only ends the
    // loop if the text never finishes.
    while (stage->phase == StagePhase::ClearText && frames < 500) {
        Step(*stage, {key::Z});
        ++frames;
    }
    // The step before the loop already used one frame of the typing, so the loop counts one frame
    // fewer than the text has characters.
    EXPECT_EQ(static_cast<int>(ClearText(Texts{}, 10, 120).size()), frames + 1) << "the text types out first";
    EXPECT_EQ(f.app->profile->stars, 5) << "nothing is credited before the result";
    for (int i = 0; i < 10; ++i) Step(*stage, {key::Z});
    EXPECT_EQ(f.app->profile->stars, 5) << "Z held since the typing is no answer to the result";
    // Letting go for one frame makes the next Z a new press, and that one is accepted as the
    // answer.
    Step(*stage);
    Step(*stage, {key::Z});
    // At full vitality of 10 the factor is 2.0, so 120 stars are credited as 240.
    EXPECT_EQ(f.app->profile->stars, 5 + 240);
    SceneCode code = SceneCode::Stay;
    // The scene does not leave in the frame of the answer itself; it gets up to twelve more frames
    // to return its code.
    for (int i = 0; i < 12 && code == SceneCode::Stay; ++i) code = Step(*stage);
    EXPECT_EQ(code, SceneCode::ToHub);
}

// While the clear text types itself out it stands alone in white; once whole it shows on a dark
// panel that deepens frame by frame, in a shifting colour.
TEST_F(StageTest, ClearTextTypesOutThenShowsWholeOnADarkPanel) {
    auto stage = Build(1);
    stage->poet.vitality = 10;
    stage->poet.stars = 120;
    const std::string whole = ClearText(Texts{}, 10, 120);
    // A line break draws nothing, while every other character, spaces included, gives one quad.
    const auto glyphs = static_cast<std::size_t>(whole.size() - std::count(whole.begin(), whole.end(), '\n'));
    // The panel's opacity fits half the frame number up to a limit of 128: frame 40 gives 20,
    // which is 0x14, and frame 300 would give 150 but stays at 0x80.
    const struct {
        StagePhase phase;
        int n;
        bool panel;
        std::uint32_t panelColour;
        std::size_t glyphs;
        std::uint32_t textColour;
    } cases[] = {
        {StagePhase::ClearText, 10, false, 0, 10, 0xFFFFFFFFu},
        {StagePhase::ClearResult, 40, true, 0x14000000u, glyphs, 0xFF40BFFFu},
        {StagePhase::ClearResult, 300, true, 0x80000000u, glyphs, 0xFF609FFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(static_cast<int>(c.phase)) + ", frame " + std::to_string(c.n));
        f.hp.Renderer().Clear(0);
        const SceneContext& context = f.app->Context();
        DrawClearText(PanelPainters{context.painter, context.bitmapText, context.font, context.texts}, stage->poet, c.phase,
                      c.n, "");
        f.hp.Renderer().Present();
        const auto& quads = f.hp.Renderer().LastFrame().quads;
        // The panel is drawn before the text so that it lies behind it, which moves the first
        // glyph to index 1.
        const std::size_t first = c.panel ? 1 : 0;
        ASSERT_EQ(quads.size(), first + c.glyphs);
        if (c.panel) {
            EXPECT_EQ(quads[0].colour, c.panelColour);
        }
        EXPECT_EQ(quads[first].colour, c.textColour);
    }
}

TEST_F(StageTest, RewardSaturatesInsteadOfOverflowing) {
    // Only 10 below the largest int, while 1000 stars at full vitality are worth 2000. A plain int
    // addition would overflow, so the sum has to stop at INT_MAX.
    f.app->profile->stars = INT_MAX - 10;
    auto stage = Build(1);
    ToPlay(*stage);
    stage->gate.Open();
    stage->poet.stars = 1000;
    stage->poet.x = stage->gate.x;
    stage->poet.y = stage->gate.y;
    Step(*stage);
    while (stage->phase != StagePhase::ClearResult) Step(*stage);
    // The loop above held no key, so this Return is a new press and settles the result at once;
    // Return answers as well as Z does.
    Step(*stage, {key::Return});
    EXPECT_EQ(f.app->profile->stars, INT_MAX);
}

TEST_F(StageTest, AFallShowsTheDownResultAndCreditsNothing) {
    f.app->profile->stars = 77;
    auto stage = Build(1);
    ToPlay(*stage);
    stage->starField.chargeStars = 40;
    // The last point of vitality, so the touch of the enemy added below leads straight to Falling
    // within one step.
    stage->poet.vitality = 1;
    stage->enemyField.enemies.push_back(std::make_unique<Wanderer>(stage->poet.x + 3, stage->poet.y, 1024.0f, 1024.0f));
    Step(*stage);
    EXPECT_EQ(stage->poet.state, PoetState::Falling);
    int frames = 0;
    // Play goes on while the poet falls, and the phase changes only once she lies down. The limit
    // keeps a fall that never ends from hanging the test.
    while (stage->phase == StagePhase::Play && frames < 100) {
        Step(*stage);
        ++frames;
    }
    EXPECT_EQ(stage->phase, StagePhase::Down);
    const int typing = static_cast<int>(std::strlen(kDownText));
    // Each Press uses two frames, hence the steps of two, and the bound keeps every press within
    // the typing.
    for (int frame = 0; frame + 2 < typing; frame += 2) Press(*stage, key::Return);
    EXPECT_EQ(stage->phase, StagePhase::Down) << "no button counts while the down text types out";
    // Thirty frames without a key let the typing finish, after which the phase must still not move
    // on by itself.
    for (int i = 0; i < 30; ++i) Step(*stage);
    EXPECT_EQ(stage->phase, StagePhase::Down) << "the down text waits for a button";
    Step(*stage, {key::Return});
    SceneCode code = SceneCode::Stay;
    for (int i = 0; i < 12 && code == SceneCode::Stay; ++i) code = Step(*stage);
    EXPECT_EQ(code, SceneCode::ToHub);
    // The 40 collected stars are lost with the fall; the profile keeps what it had before.
    EXPECT_EQ(f.app->profile->stars, 77);
}

TEST_F(StageTest, NotesFromTheSelectedInstrumentAndNoteStatus) {
    const struct {
        int instrument;
        int countPower, sizePower;
        int maxNotes, power;
        const char* kind;
    } cases[] = {{0, 6, 5, 2, 1, "voice"},
                 {1, 6, 5, 5, 2, "flute"},
                 {2, 9, 10, 6, 2, "organ"},
                 {7, 6, 5, 2, 1, "voice"}};  // a damaged save's instrument: the Voice
    for (const auto& c : cases) {
        f.app->instruments->selected = c.instrument;
        f.app->profile->noteStatus.countPower = c.countPower;
        f.app->profile->noteStatus.sizePower = c.sizePower;
        // Built after the instrument and the note status are set, because the notes are chosen
        // while the stage is being built.
        auto stage = Build(1);
        EXPECT_EQ(stage->noteField.maxNotes, c.maxNotes) << c.instrument;
        ASSERT_NE(stage->noteField.prototype, nullptr);
        EXPECT_EQ(stage->noteField.prototype->power, c.power) << c.instrument;
        const Note* note = stage->noteField.prototype.get();
        // Organ is what remains when the note is neither of the other two, so a new kind of note
        // would be reported as organ here until it gets a cast of its own.
        const std::string kind = dynamic_cast<const VoiceNote*>(note)   ? "voice"
                                 : dynamic_cast<const FluteNote*>(note) ? "flute"
                                                                        : "organ";
        EXPECT_EQ(kind, c.kind) << c.instrument;
    }
}

TEST_F(StageTest, BossTintTurnsTheBackgroundBlueOutsideTheFades) {
    auto stage = Build(1);
    // Draws one complete frame and reads its first quad. The background is drawn before everything
    // else, so that quad carries its tint.
    const auto backgroundColour = [&] {
        f.hp.Renderer().Clear(0);
        f.hp.Renderer().BeginFrame();
        stage->Draw();
        f.hp.Renderer().Present();
        return f.hp.Renderer().LastFrame().quads.front().colour;
    };
    // Set while the stage is still fading in, to show that the fade decides the colour until Play
    // begins.
    stage->bossTint = true;
    EXPECT_EQ(backgroundColour(), 0xFF000000u) << "the fade-in starts black";
    ToPlay(*stage);
    EXPECT_EQ(backgroundColour(), 0xFF0000FFu);
    stage->bossTint = false;
    EXPECT_EQ(backgroundColour(), 0xFFFFFFFFu);
}

TEST_F(StageTest, MissingBackgroundStopsWithTheErrorText) {
    // Area 2 takes its background from M_3. The stage is constructed directly here, since Build
    // expects it to come up in order.
    std::remove((f.dir.Path() + "/picture/M_3.spp").c_str());
    StageScene stage(f.app->Context(), 2);
    EXPECT_FALSE(stage.IsOk());
    EXPECT_TRUE(f.app->errorFlag);
}

TEST(StagePanelsTest, ClearTextInItsTwoForms) {
    // The factor is 1 plus a tenth of the vitality, and fractions of a star are dropped: vitality
    // 3 gives 1.3, and 25 * 1.3 = 32.5 becomes 32.
    const struct {
        int vitality, stars;
        const char* lastLine;
        // Wider than int on purpose: two billion stars at factor 2.0 make four billion, more than
        // a 32-bit int can hold.
        long long reward;
    } cases[] = {
        {10, 120, "120 * 2.0 = 240 star!!", 240},
        {3, 25, "25 * 1.3 = 32 star!!", 32},
        {9, 0, "0 * 1.9 = 0 star!!", 0},
        {10, 2000000000, "2000000000 * 2.0 = 4000000000 star!!", 4000000000LL},
    };
    for (const auto& c : cases) {
        const std::string text = ClearText(Texts{}, c.vitality, c.stars);
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.lastLine);
        EXPECT_EQ(ClearReward(c.vitality, c.stars), c.reward);
    }
    EXPECT_EQ(ClearText(Texts{}, 3, 25), " ***** CREAR!! *****\n\n    star count:25\n    vitality  :3\n\n25 * 1.3 = 32 star!!");
}

// The English clear text is as long as the Japanese, headline and all, so the result types out
// in the same number of frames whatever the language.
TEST(StagePanelsTest, EnglishClearTextTypesOutAsLongAsTheJapanese) {
    std::ifstream file(TESS_CATALOGUES "/en.po");
    std::stringstream po;
    po << file.rdbuf();
    Catalogue::Read read = Catalogue::Parse(po.str(), "en.po");
    ASSERT_TRUE(read.problems.empty());
    Texts english;
    // The catalogue is moved out of the parse result, so it must not be read from there
    // afterwards.
    english.Use(Language::English, std::move(read.catalogue));
    const struct {
        int vitality, stars;
    } cases[] = {{10, 120}, {3, 25}, {9, 0}, {10, 2000000000}};
    for (const auto& c : cases) {
        const std::string japanese = ClearText(Texts{}, c.vitality, c.stars), text = ClearText(english, c.vitality, c.stars);
        SCOPED_TRACE(text);
        EXPECT_EQ(text.substr(0, 20), " ***** CLEAR!! *****");
        // The typing shows text by its length, so equal lengths keep the number of frames equal
        // too. The first line break must also fall in the same place.
        EXPECT_EQ(text.size(), japanese.size());
        EXPECT_EQ(text.find('\n'), japanese.find('\n'));
    }
}

TEST(StagePanelsTest, TypingPausesAfterTheHeadline) {
    const int length = 60;
    // The headline is 20 characters long. It is whole at frame 19 and stands still through frame
    // 28; from frame 29 the length follows the frame number again, jumping from 20 to 29 so that
    // the pause adds no time. It never exceeds the text.
    const struct {
        int n, shown;
    } cases[] = {{0, 0}, {18, 18}, {19, 20}, {28, 20}, {29, 29}, {59, 59}, {60, 60}, {500, 60}};
    for (const auto& c : cases) EXPECT_EQ(ClearTypedLength(c.n, length), c.shown) << c.n;
}

TEST(StagePanelsTest, VitalityColourBands) {
    // The first band still holds at exactly half of the maximum, and 4 of 10 is already in the
    // next one.
    EXPECT_EQ(VitalityColour(5, 10, std::nullopt), 0xFF00B4FFu);
    EXPECT_EQ(VitalityColour(4, 10, std::nullopt), 0xFFFFFF00u);
    EXPECT_EQ(VitalityColour(1, 10, std::nullopt), 0xFFFF6400u);
    // A fade level replaces the band colour: 90 is 0x5A and appears in the blue part alone,
    // although full vitality would otherwise give the first band.
    EXPECT_EQ(VitalityColour(10, 10, 90), 0xFF00005Au);
}

TEST(StagePanelsTest, RadarMarks) {
    // The figures fit a world drawn 150 radar pixels wide, starting at x 874. Position 500 becomes
    // 500 * 150 / 1024 = 73.2, cut to 73, which is the right and bottom edge of the mark. A width
    // of 40 becomes 5.9, cut to 5.
    const RadarMark enemy = EnemyMark(500, 500, ScreenRect{0, 0, 40, 40}, 1024, 1024);
    EXPECT_EQ(enemy.right - enemy.left, 5);
    EXPECT_EQ(enemy.bottom - enemy.top, 5);
    EXPECT_EQ(enemy.right, 874 + 73);
    EXPECT_EQ(enemy.bottom, 73);
    EXPECT_TRUE(enemy.drawn);
    // In a world of 2048 a width of 6 shrinks to 0.44, cut to zero, so there is nothing to draw.
    const RadarMark shot = EnemyMark(512, 512, ScreenRect{0, 0, 6, 6}, 2048, 2048);
    EXPECT_FALSE(shot.drawn) << "too small to show";
    // Position 1000 becomes 146.5, cut to 146, on the same scale as the enemies. The mark is 3
    // wide, though, half of the 6 that a width of 42 would give an enemy.
    const RadarMark poet = PoetMark(1000, 0, ScreenRect{0, 0, 42, 42}, 1024, 1024);
    EXPECT_EQ(poet.right - poet.left, 3);
    EXPECT_EQ(poet.right, 874 + 146);
}

}  // namespace
