#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/sound_ids.h"
#include "app_fixture.h"
#include "hub/hub_description.h"
#include "hub/highlight_pulse.h"
#include "hub/hub_scene.h"
#include "hub/painter_girl_window.h"
#include "hub/main_menu_window.h"
#include "hub/repair_window.h"
#include "hub/shop_window.h"
#include "hub/town_context.h"
#include "platform/font_rasterizer.h"
#include "platform/input_sources.h"
#include "platform/text_encoding.h"
#include "progress/instrument_set.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"
#include "scenes/ending_scene.h"
#include "stage/stage_scene.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

// A game on the headless platform with small plain pictures for the town, its people and the
// picture books.
class HubTest : public ::testing::Test {
protected:
    // Every effect is kSoundFrames frames of a constant level of its own, effect k at 2^k, so
    // the first sample mixed after a step adds up to the effects the step started and names
    // them. The ending's tune is as long, at kEndingTuneLevel; every other tune is silent.
    static constexpr int kEffectCount = 15;
    static constexpr int kSoundFrames = 441;
    static constexpr std::int16_t kEndingTuneLevel = 3000;

    HubTest() {
        WriteTownPictures(f.dir.Path());
        for (int index = 0; index < kEffectCount; ++index) {
            std::string name;
            SeFileName(index, name);
            WriteSound(name, static_cast<std::int16_t>(1 << index));
        }
        for (int index = 0; index < kNoBgm; ++index) {
            std::string name;
            BgmFileName(index, name);
            if (!name.empty()) WriteSound(name, index == kBgmEnding ? kEndingTuneLevel : 0);
        }
        // Built again so that the picture books find their pictures and the sounds are these.
        f.app.reset();
        f.app = std::make_unique<GameApp>(f.hp.Services());
    }

    void StartHub() {
        f.app->SetScene(std::make_unique<HubScene>(f.app->Context()));
        ASSERT_TRUE(f.app->CurrentScene()->IsOk());
    }
    std::string Scene() const { return f.app->CurrentScene() ? f.app->CurrentScene()->KindName() : "none"; }
    HubWindowView View() const { return DescribeHub(static_cast<const HubScene&>(*f.app->CurrentScene())); }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) f.Frame();
    }
    void Press(int k) {
        f.Frame({k});
        f.Frame();
    }
    void WriteSound(const std::string& name, std::int16_t level) {
        std::vector<std::uint8_t> file = WaveFile(std::vector<std::int16_t>(2 * kSoundFrames, level));
        for (auto& b : file) b = static_cast<std::uint8_t>(~b);
        ASSERT_TRUE(WriteBytes(f.dir.File(name), file));
    }
    // The effects started since the sound was last mixed, by index: the sound mixes only when
    // pulled, so every one of them starts on the first sample pulled, and all are over before
    // the pull ends.
    std::vector<int> EffectsHeard() {
        const std::vector<std::int16_t> mix = f.hp.Audio().Pull(2 * kSoundFrames);
        std::vector<int> heard;
        for (int index = 0; index < kEffectCount; ++index)
            if (mix[0] & (1 << index)) heard.push_back(index);
        EXPECT_EQ(mix.back(), 0) << "a sound still plays after every effect has ended";
        return heard;
    }
    // The town after its fade-in with the guide's window slid in.
    void EnterTown() {
        StartHub();
        Wait(12);
        ASSERT_EQ(View().windowState, 2);
    }

    AppFixture f;
};

TEST_F(HubTest, FirstTownOffersOnlyThePainterAndLoading) {
    EnterTown();
    EXPECT_EQ(View().window, std::string("menu"));
    EXPECT_EQ(View().talk, "やあ。気分はどうだい？");
    EXPECT_TRUE(View().list.empty());
    Press(key::Z);
    EXPECT_EQ(View().list, (std::vector<std::string>{"困っている絵描きさん", "ロード"}));
    EXPECT_EQ(View().talk, "何するー？");
    EXPECT_EQ(View().cursor, 0);
}

TEST_F(HubTest, MenuCursorWrapsMovesOncePerPressAndKeepsItsPlace) {
    f.app->session.introPending = false;
    EnterTown();
    Press(key::Z);
    ASSERT_EQ(View().list.size(), 7u);
    for (int i = 0; i < 5; ++i) f.Frame({key::Down});
    f.Frame();
    EXPECT_EQ(View().cursor, 1) << "holding Down moves once";
    Press(key::Up);
    Press(key::Up);
    EXPECT_EQ(View().cursor, 6) << "Up from the first entry wraps to the last";
    Press(key::Down);
    EXPECT_EQ(View().cursor, 0) << "Down from the last entry wraps to the first";

    Press(key::Down);
    Press(key::Z);
    EXPECT_EQ(View().list.size(), 6u) << "the areas";
    EXPECT_EQ(View().talk, "どこに行くんだい？");
    Press(key::X);
    EXPECT_EQ(View().talk, "何するー？");
    EXPECT_EQ(View().list.size(), 7u);

    Press(key::Up);
    Press(key::Up);
    ASSERT_EQ(View().cursor, 6);
    Press(key::Z);
    EXPECT_EQ(View().list, (std::vector<std::string>{"ううん", "うん"}));
    EXPECT_EQ(View().talk, "ゲームやめる？");
    Press(key::Z);
    EXPECT_EQ(View().talk, "何するー？");
    EXPECT_EQ(View().cursor, 6) << "\"ううん\" goes back with the cursor still on \"終了\"";
}

TEST_F(HubTest, TheAreaChosenInTheTownIsBuilt) {
    f.app->session.introPending = false;
    EnterTown();
    Press(key::Z);
    Press(key::Down);
    Press(key::Z);
    Press(key::Down);
    Press(key::Down);
    Press(key::Z);
    EXPECT_EQ(View().talk, "気をつけるんだよ！");
    Press(key::Z);
    Wait(45);
    ASSERT_EQ(Scene(), "stage");
    EXPECT_EQ(static_cast<const StageScene&>(*f.app->CurrentScene()).Area(), 3);
}

// The guide's "うん" stops the tune, and the game ends once he has slid out and the town has
// faded; "ううん" was covered above.
TEST_F(HubTest, AnsweringYesToQuittingEndsTheGame) {
    f.app->session.introPending = false;
    EnterTown();
    Press(key::Z);
    Press(key::Up);
    Press(key::Z);
    Press(key::Down);
    Press(key::Z);
    ASSERT_EQ(View().talk, "またね！");
    EXPECT_EQ(f.app->currentBgm, kBgmTown) << "the tune plays on until the answer is confirmed";
    Press(key::Z);
    EXPECT_EQ(f.app->currentBgm, kBgmNone);
    EXPECT_EQ(View().windowState, 1) << "the guide slides out";
    FrameResult result = FrameResult::GoOn;
    for (int i = 0; i < 40 && result == FrameResult::GoOn; ++i) result = f.Frame();
    EXPECT_EQ(result, FrameResult::Quit);
}

TEST_F(HubTest, TunesOfTheTownTheShopAndTheEnding) {
    f.app->session.introPending = false;
    EnterTown();
    EXPECT_EQ(f.app->currentBgm, 7);
    Press(key::Z);
    for (int i = 0; i < 3; ++i) Press(key::Down);
    Press(key::Z);
    Wait(30);
    ASSERT_EQ(View().window, std::string("shop"));
    EXPECT_EQ(f.app->currentBgm, 8);
    Press(key::X);
    Wait(30);
    ASSERT_EQ(View().window, std::string("menu"));
    EXPECT_EQ(f.app->currentBgm, 7) << "back to the town's tune";
    EffectsHeard();
    f.app->SetScene(std::make_unique<EndingScene>(f.app->Context()));
    EXPECT_EQ(f.app->currentBgm, 1);
    // The ending's tune plays once through and does not start again.
    const std::vector<std::int16_t> mix = f.hp.Audio().Pull(4 * kSoundFrames);
    const auto once = mix.begin() + 2 * kSoundFrames;
    EXPECT_EQ(std::count(mix.begin(), once, kEndingTuneLevel), 2 * kSoundFrames) << "its one pass";
    EXPECT_EQ(std::count(once, mix.end(), 0), mix.end() - once) << "silence after it";
}

struct StatusStep {
    int key;
    int row, sizePower, countPower, state;
    std::vector<int> effects;
};

TEST_F(HubTest, StatusScreenPowerRules) {
    f.app->session.introPending = false;
    EnterTown();
    Press(key::Z);
    Press(key::Z);
    Wait(60);
    ASSERT_EQ(View().window, std::string("status"));
    ASSERT_EQ(View().windowState, 2);
    EffectsHeard();
    const std::vector<int> silent, cursor{kSeCursor}, confirm{kSeConfirm}, back{kSeBack};
    const StatusStep steps[] = {
        {key::Right, 0, 5, 6, 2, confirm},  // Voice only: stays Voice
        {key::Down, 1, 5, 6, 2, cursor},    //
        {key::Right, 1, 5, 6, 2, silent},   // nothing remains: silent, no change
        {key::Left, 1, 5, 6, 2, back},      // size at its minimum
        {key::Down, 2, 5, 6, 2, cursor},    //
        {key::Right, 2, 5, 6, 2, silent},   // nothing remains: silent
        {key::Left, 2, 5, 5, 2, back},      // one power freed
        {key::Up, 1, 5, 5, 2, cursor},      //
        {key::Right, 1, 6, 5, 2, confirm},  // ... goes to size (still size 1)
        {key::Right, 1, 6, 5, 2, silent},   // nothing left again
        {key::Up, 0, 6, 5, 2, cursor},      //
        {key::Return, 0, 6, 5, 2, silent},  // Enter only acts on "OK!"
        {key::Up, 3, 6, 5, 2, cursor},      // Up from the first row goes to "OK!"
        {key::Down, 0, 6, 5, 2, cursor},    // and Down from "OK!" back to the first
        {key::Up, 3, 6, 5, 2, cursor},      //
        {key::Return, 3, 6, 5, 1, confirm}, // leaves
    };
    int n = 0;
    for (const StatusStep& s : steps) {
        Press(s.key);
        EXPECT_EQ(EffectsHeard(), s.effects) << "step " << n;
        const NoteStatus& notes = f.app->profile->noteStatus;
        EXPECT_EQ(View().cursor, s.row) << "step " << n;
        EXPECT_EQ(notes.sizePower, s.sizePower) << "step " << n;
        EXPECT_EQ(notes.countPower, s.countPower) << "step " << n;
        EXPECT_EQ(View().windowState, s.state) << "step " << n;
        ++n;
    }
    Wait(50);
    EXPECT_EQ(View().window, std::string("menu"));
    EXPECT_EQ(View().talk, "何するー？") << "back at the root without a greeting";
}

// X leaves the status screen from any row with the back sound; Z and Enter leave only from
// "OK!", with the confirm sound. X with Z on "OK!" is both presses in one frame, and both sound.
TEST_F(HubTest, StatusScreenLeavesByBackFromAnyRowAndByOkOnlyFromOk) {
    f.app->session.introPending = false;
    const struct {
        const char* what;
        int moveKey;  // 0: stay on the instrument row
        std::vector<int> keys;
        std::vector<int> effects;
        bool leaves;
    } cases[] = {
        {"X on the instrument row", 0, {key::X}, {kSeBack}, true},
        {"X on OK!", key::Up, {key::X}, {kSeBack}, true},
        {"Z on OK!", key::Up, {key::Z}, {kSeConfirm}, true},
        {"Enter on OK!", key::Up, {key::Return}, {kSeConfirm}, true},
        {"Z on the note size row", key::Down, {key::Z}, {}, false},
        {"X and Z together on OK!", key::Up, {key::X, key::Z}, {kSeConfirm, kSeBack}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartHub();
        Wait(12);
        Press(key::Z);
        Press(key::Z);
        Wait(60);
        ASSERT_EQ(View().window, std::string("status"));
        ASSERT_EQ(View().windowState, 2);
        if (c.moveKey) Press(c.moveKey);
        EffectsHeard();
        f.hp.Keyboard().ReleaseAll();
        for (int k : c.keys) f.hp.Keyboard().SetKey(k, true);
        f.app->RunFrame();
        f.Frame();
        EXPECT_EQ(EffectsHeard(), c.effects);
        EXPECT_EQ(View().windowState, c.leaves ? 1 : 2);
    }
}

TEST_F(HubTest, PainterGirlNeedsTwentyPressesThenTheEnding) {
    f.app->session.gameCleared = true;
    StartHub();
    Wait(11);
    ASSERT_EQ(View().window, std::string("painterGirl"));
    EXPECT_EQ(View().talk, "") << "no talk before the first press";
    for (int i = 0; i < 4; ++i) f.Frame({key::Z});
    f.Frame();
    EXPECT_FALSE(View().talk.empty());
    for (int i = 1; i < 19; ++i) Press(key::Z);
    EXPECT_FALSE(View().talk.empty()) << "line 18";
    Wait(40);
    EXPECT_EQ(Scene(), "hub") << "nineteen presses only show the nineteen lines";
    Press(key::Z);
    Wait(25);
    EXPECT_EQ(Scene(), "ending");
}

TEST_F(HubTest, EndingChangesLineEvery550FramesAndWaitsAtTheEnd) {
    f.app->SetScene(std::make_unique<EndingScene>(f.app->Context()));
    const auto& ending = static_cast<const EndingScene&>(*f.app->CurrentScene());
    Wait(11);
    ASSERT_EQ(ending.phase, EndingPhase::SlideShow);
    Wait(549);
    EXPECT_EQ(ending.phaseFrames, 549);
    EXPECT_EQ(DescribeEnding(ending).endingLine, 0);
    for (int i = 0; i < 30; ++i) f.Frame({key::Z});
    EXPECT_EQ(ending.phase, EndingPhase::SlideShow) << "Performance alone does not skip the slide show";
    EXPECT_EQ(DescribeEnding(ending).endingLine, 1);
    Wait(1100 - 579);
    EXPECT_EQ(DescribeEnding(ending).endingPicture, 1);
    Wait(10450 - 1100 - 1);
    EXPECT_EQ(ending.phase, EndingPhase::SlideShow);
    f.Frame();
    EXPECT_EQ(ending.phase, EndingPhase::TheEnd);
    EXPECT_EQ(DescribeEnding(ending).endingLine, 19);
    EXPECT_EQ(DescribeEnding(ending).endingPicture, 9);
    Wait(2000);
    EXPECT_EQ(ending.phase, EndingPhase::TheEnd) << "waits without limit";
    f.Frame({key::Z});
    Wait(11);
    EXPECT_EQ(Scene(), "title");
}

TEST_F(HubTest, OkSkipsTheSlideShow) {
    f.app->SetScene(std::make_unique<EndingScene>(f.app->Context()));
    Wait(20);
    f.Frame({key::Return});
    EXPECT_TRUE(f.app->CurrentScene()->FadingOut());
}

// The highlight bars of the shop and the painter's question rise from 0 to 121 in twenty
// frames, drop to 128 and fall back to 7, and repeat every forty frames.
TEST(HighlightPulse, RisesAndFallsEveryFortyFrames) {
    const struct {
        int frames, alpha;
    } cases[] = {{0, 0}, {1, 6}, {10, 64}, {19, 121}, {20, 128}, {21, 122}, {30, 64}, {39, 7}, {40, 0}, {59, 121}, {79, 7}};
    for (const auto& c : cases) EXPECT_EQ(HighlightPulse(c.frames), c.alpha) << "frame " << c.frames;
}

// Every story text converts to and from UTF-8 without loss and fits its box at the system
// font's size, in Japanese and in English. In English a text also keeps clear of the pictures
// and panels drawn over it: the repair screen's book list covers the talk box from x = 400, and
// the painter's portrait (256 wide, centred on x = 716.8) covers the list's rows. The Japanese
// lines keep the layout they were written for.
TEST_F(HubTest, StoryTextsAreShiftJisAndFitTheirBoxes) {
    StartHub();
    std::filesystem::create_directory(f.dir.File("lang"));
    std::filesystem::copy_file(TESS_CATALOGUES "/en.po", f.dir.File("lang/en.po"));
    for (const Language language : {Language::Japanese, Language::English}) {
        SCOPED_TRACE(LanguageCode(language));
        Settings settings;
        settings.language = language;
        f.app->ApplySettings(settings);
        ASSERT_EQ(f.app->texts.InUse(), language);
        struct Text {
            std::string cp932;
            int width, lines;
            std::string where;
        };
        std::vector<Text> texts;
        const TownContext town = TownContextOf(f.app->Context());
        const bool english = language == Language::English;
        RepairWindow painter(town);
        constexpr int kBookListLeft = 400, kTalkLeft = 210, kRowLeft = 402;
        const int portraitLeft = static_cast<int>(716.8f - 128.0f);
        for (int line = 0; line < RepairWindow::kLineCount; ++line) {
            painter.line = line;
            // The lines said while the book list shows.
            const bool besideList = line == RepairWindow::kLineWhichBook || line == RepairWindow::kLineThisBook ||
                                    line == RepairWindow::kLineThanks || line == RepairWindow::kLineShort ||
                                    line >= RepairWindow::kLineAllMended;
            const int width = english && besideList ? kBookListLeft - kTalkLeft : 604;
            texts.push_back({painter.GetLine(), width, 3, "painter " + std::to_string(line)});
        }
        PainterGirlWindow girl(town);
        for (int line = 0; line < PainterGirlWindow::kLineCount; ++line) {
            girl.line = line;
            texts.push_back({girl.GetLine(), 334, 3, "painter girl " + std::to_string(line)});
        }
        // The questions over a repair and a trade stand in the white panel (400 to 624, text from 405).
        PictureBookSet& books = *f.app->pictureBooks;
        for (int i = 0; i < books.Count(); ++i) {
            texts.push_back({RepairWindow::Question(f.app->texts, books.books[static_cast<std::size_t>(i)]->name, books.Price(i)),
                             624 - 405, 4, "repair question " + std::to_string(i)});
            // The chosen book's name on the blue strip (400 to 624) over the list.
            texts.push_back({f.app->texts.Tr(books.books[static_cast<std::size_t>(i)]->name), 624 - 401, 1,
                             "book name " + std::to_string(i)});
        }
        // The list's rows, mended or not, end before the portrait in English; the Japanese keep
        // the layout they were written for, in the list's panel.
        for (const bool mended : {false, true}) {
            books.ClearRepaired();
            if (mended)
                for (int i = 0; i < books.Count(); ++i) books.SetRepaired(i);
            for (int i = 0; i < books.Count(); ++i)
                texts.push_back({RepairWindow::BookRow(town, i), (english ? portraitLeft : 1024) - kRowLeft, 1,
                                 "book row " + std::to_string(i)});
        }
        books.ClearRepaired();
        for (const auto& instrument : f.app->instruments->instruments)
            texts.push_back({ShopWindow::Question(f.app->texts, instrument->name, instrument->valueA), 624 - 405, 4, "shop question"});
        texts.push_back({ShopWindow::Question(f.app->texts, "NotePower", 10000), 624 - 405, 4, "shop question"});
        // The menu's labels stand in its list (380 to 644) and each tip in a box 200 wide and
        // four lines high, as do the instruments' tips in the shop.
        for (const bool introPending : {true, false}) {
            f.app->session.introPending = introPending;
            const MainMenuWindow menu(town);
            std::vector<const MenuItem*> entries{&menu.Menu()};
            while (!entries.empty()) {
                const MenuItem* entry = entries.back();
                entries.pop_back();
                for (const MenuItem* child : entry->children) {
                    texts.push_back({f.app->texts.Tr(child->name), 644 - 380, 1, "menu label"});
                    texts.push_back({f.app->texts.Tr(child->description), 200 - 1, 4, "menu tip"});
                    entries.push_back(child);
                }
            }
        }
        for (const auto& instrument : f.app->instruments->instruments)
            texts.push_back({f.app->texts.Tr(instrument->description), 200 - 1, 4, "instrument tip"});
        for (int line = 0; line < EndingScene::kLineCount; ++line)
            texts.push_back({f.app->texts.Tr(EndingScene::Line(line)), 1024 - 180, 1, "ending " + std::to_string(line)});
        if (language == Language::English) {
            for (const Text& t : texts)
                EXPECT_TRUE(std::all_of(t.cp932.begin(), t.cp932.end(), [](char c) { return (c & 0x80) == 0; }))
                    << t.where << " is not in English";
        }

        platform::FontRasterizer& fonts = *f.hp.Services().fonts;
        const platform::FontId font = fonts.OpenFont(Utf8("ＭＳ ゴシック"), 12, 1000);
        ASSERT_NE(font, 0);
        for (const Text& t : texts) {
            ASSERT_FALSE(t.cp932.empty()) << t.where;
            const std::string utf8 = platform::Cp932ToUtf8(t.cp932);
            EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos) << t.where;
            EXPECT_EQ(platform::Utf8ToCp932(utf8), t.cp932) << t.where;
            int lines = 0;
            std::size_t start = 0;
            while (start <= utf8.size()) {
                std::size_t end = utf8.find('\n', start);
                if (end == std::string::npos) end = utf8.size();
                platform::Image image;
                ASSERT_TRUE(fonts.RenderLine(font, utf8.substr(start, end - start), image)) << t.where;
                EXPECT_LE(image.width, t.width) << t.where << ": " << utf8.substr(start, end - start);
                ++lines;
                start = end + 1;
            }
            EXPECT_LE(lines, t.lines) << t.where;
        }
        fonts.CloseFont(font);
    }
}

}  // namespace
