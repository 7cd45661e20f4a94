#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/settings_store.h"
#include "app_fixture.h"
#include "hub/hub_scene.h"
#include "lang/texts.h"
#include "platform/files.h"
#include "platform/font_rasterizer.h"
#include "platform/input_sources.h"
#include "platform/text_encoding.h"
#include "scenes/ending_scene.h"
#include "scenes/phased_scene.h"
#include "scenes/scene.h"
#include "scenes/settings_overlay.h"
#include "scenes/title_scene.h"
#include "sound/clip_player.h"
#include "stage/stage_fixture.h"
#include "stage/stage_scene.h"

namespace {

using namespace testing_support;
namespace key = platform::key;
using Row = SettingsOverlay::Row;

// A configuration folder that records what is written to it and can refuse it.
class RecordingFiles : public platform::Files {
public:
    std::string ExecutableDirectory() override { return "/"; }
    std::string CurrentDirectory() override { return "/"; }
    bool IsDirectory(const std::string&) override { return true; }
    bool Exists(const std::string&) override { return false; }
    std::string ResolveCase(const std::string& path) override { return path; }
    std::string Environment(const std::string& name) override { return name == "XDG_CONFIG_HOME" ? "/config" : ""; }
    bool CreateDirectories(const std::string&) override { return true; }
    platform::FileWrite ReplaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) override {
        writes.emplace_back(path, std::string(bytes.begin(), bytes.end()));
        return {writable, writable ? "" : "Read-only file system"};
    }
    platform::SmallFileRead ReadSmallFile(const std::string&, std::size_t, std::vector<std::uint8_t>& bytes) override {
        bytes.clear();
        return read;
    }
    std::vector<std::pair<std::string, std::string>> writes;
    bool writable = true;
    platform::SmallFileRead read = platform::SmallFileRead::Missing;
};

enum class CountingPhase : int { FadeIn = 0, Running = 1, FadeOut = 11 };

// A scene that counts its own updates and what it saw of OK and Cancel; it starts past its fade.
class CountingScene : public PhasedScene<CountingPhase, CountingPhase::Running> {
public:
    explicit CountingScene(const SceneContext& context) : PhasedScene(context) {
        ok = true;
        phase = CountingPhase::Running;
    }
    SceneCode UpdateScene() override {
        ++updates;
        sawCancel = sawCancel || presses_.Held(Button::Cancel);
        sawOk = sawOk || presses_.Held(Button::Ok);
        return SceneCode::Stay;
    }
    const char* KindName() const override { return "counting"; }
    HelpTopic Topic() const override { return HelpTopic::Town; }
    int updates = 0;
    bool sawCancel = false;
    bool sawOk = false;
};

// Frames through the application's own update, with a settings store over a recording folder.
class SettingsTest : public ::testing::Test {
public:
    SettingsTest() {
        std::filesystem::create_directory(f.dir.File("lang"));
        std::filesystem::copy_file(TESS_CATALOGUES "/en.po", f.dir.File("lang/en.po"));
        store.Load();
        f.app->KeepSettingsIn(&store);
    }
    void UseCountingScene() {
        auto owned = std::make_unique<CountingScene>(f.app->Context());
        scene = owned.get();
        f.app->SetScene(std::move(owned));
    }
    // Each case of a table starts from the default settings, nothing written, a new scene.
    void StartCase() {
        f.app->ApplySettings(Settings());
        files.writes.clear();
        store.Load();
        UseCountingScene();
    }
    FrameResult Step(std::initializer_list<int> keys = {}) {
        f.hp.Keyboard().ReleaseAll();
        for (int k : keys) f.hp.Keyboard().SetKey(k, true);
        const FrameResult result = f.app->UpdateScene();
        f.app->input.EndFrame();
        return result;
    }
    // A key pressed and let go.
    void Press(int k) {
        Step({k});
        Step();
    }
    void OpenAt(int row) {
        Press(key::F2);
        ASSERT_TRUE(f.app->CurrentScene()->SettingsShown());
        for (int i = 0; i < row; ++i) Press(key::Down);
        ASSERT_EQ(f.app->CurrentScene()->SettingsRow(), row);
    }
    // The loudest sample of the next frames mixed.
    int Peak(int frames) {
        const std::vector<std::int16_t> samples = f.hp.Audio().Pull(frames);
        int peak = 0;
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    AppFixture f;
    RecordingFiles files;
    SettingsStore store{files};
    CountingScene* scene = nullptr;
};

// Over every kind of screen, F2 opens the settings and the screen stands still until F2 or Esc
// closes them; the closing key, still held, reaches the screen below as no press of its own
// (Esc on the title would end the game).
TEST(SettingsOverAnyScene, TheSceneStandsStillAndTheClosingKeyStaysAbove) {
    using Make = std::function<std::unique_ptr<Scene>(GameApp&)>;
    const struct {
        const char* what;
        Make make;
        int closingKey;
    } cases[] = {
        {"title, Esc", [](GameApp& app) { return std::make_unique<TitleScene>(app.Context()); }, key::Escape},
        {"title, F2", [](GameApp& app) { return std::make_unique<TitleScene>(app.Context()); }, key::F2},
        {"town, Esc", [](GameApp& app) { return std::make_unique<HubScene>(app.Context()); }, key::Escape},
        {"area, F2", [](GameApp& app) { return std::make_unique<StageScene>(app.Context(), 1); }, key::F2},
        {"ending, Esc", [](GameApp& app) { return std::make_unique<EndingScene>(app.Context()); }, key::Escape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppFixture f;
        WriteTownPictures(f.dir.Path());
        WriteStagePictures(f.dir.Path());
        f.app.reset();
        f.app = std::make_unique<GameApp>(f.hp.Services());
        f.app->SetScene(c.make(*f.app));
        const Scene& scene = *f.app->CurrentScene();
        ASSERT_TRUE(scene.IsOk());
        const auto step = [&](std::initializer_list<int> keys) {
            f.hp.Keyboard().ReleaseAll();
            for (int k : keys) f.hp.Keyboard().SetKey(k, true);
            const FrameResult result = f.app->UpdateScene();
            f.app->input.EndFrame();
            return result;
        };
        for (int i = 0; i < 3; ++i) step({});
        const std::pair<int, int> before{scene.PhaseNumber(), scene.phaseFrames};
        ASSERT_EQ(step({key::F2}), FrameResult::GoOn);
        ASSERT_TRUE(scene.SettingsShown());
        for (int i = 0; i < 5; ++i) step({key::Down});
        EXPECT_EQ(std::make_pair(scene.PhaseNumber(), scene.phaseFrames), before) << "the scene stood still";
        EXPECT_EQ(step({c.closingKey}), FrameResult::GoOn);
        EXPECT_FALSE(scene.SettingsShown());
        EXPECT_EQ(std::make_pair(scene.PhaseNumber(), scene.phaseFrames), before) << "the closing frame is the overlay's";
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(step({c.closingKey}), FrameResult::GoOn) << "the held closing key is no press below";
        ASSERT_EQ(f.app->CurrentScene(), &scene);
        EXPECT_FALSE(scene.SettingsShown()) << "a held F2 does not open it again";
        EXPECT_NE(std::make_pair(scene.PhaseNumber(), scene.phaseFrames), before) << "the scene runs again";
    }
}

TEST_F(SettingsTest, TheClosingEnterOnCloseIsNotSeenBelow) {
    UseCountingScene();
    OpenAt(Row::RowClose);
    const int updates = scene->updates;
    Step({key::Return});
    EXPECT_FALSE(scene->SettingsShown());
    for (int i = 0; i < 3; ++i) Step({key::Return});
    EXPECT_EQ(scene->updates, updates + 3);
    EXPECT_FALSE(scene->sawOk);
    Step();
    Step({key::Return});
    EXPECT_TRUE(scene->sawOk) << "a new press gets through";
}

// The overlays never open over each other: F1 and F3 over the settings, F2 over the help.
TEST_F(SettingsTest, NoOtherOverlayOpensOverTheSettingsNorTheyOverTheHelp) {
    const struct {
        int first, second;
        bool settings, help, config;
    } cases[] = {
        {key::F2, key::F1, true, false, false},
        {key::F2, key::F3, true, false, false},
        {key::F1, key::F2, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        UseCountingScene();
        Press(c.first);
        Press(c.second);
        EXPECT_EQ(scene->SettingsShown(), c.settings);
        EXPECT_EQ(scene->HelpShown(), c.help);
        EXPECT_EQ(scene->configMode, c.config);
    }
}

// Each row changes its setting; the game follows it at once and the settings file gets it.
TEST_F(SettingsTest, EachRowChangesItsSettingAppliesItAndWritesIt) {
    const struct {
        const char* what;
        int row;
        int key;
        const char* file;  // nullptr: nothing changed, nothing written
        std::function<void(SettingsTest&)> applied;
    } cases[] = {
        {"music down", Row::RowMusic, key::Left, "[sound]\nmusic_volume = 90\n",
         [](SettingsTest& t) { EXPECT_EQ(t.Peak(400), 900) << "the tune already playing"; }},
        {"music at the top", Row::RowMusic, key::Right, nullptr,
         [](SettingsTest& t) { EXPECT_EQ(t.Peak(400), 1000); }},
        {"effects down", Row::RowEffects, key::Left, "[sound]\neffects_volume = 90\n",
         [](SettingsTest& t) {
             t.f.app->PlaySe(0);
             EXPECT_EQ(t.Peak(400), 900) << "the next effect";
         }},
        {"language", Row::RowLanguage, key::Right, "[general]\nlanguage = en\n",
         [](SettingsTest& t) { EXPECT_STREQ(t.f.app->texts.Tr("閉じる"), "Close"); }},
        {"start in a window", Row::RowStartIn, key::Z, "[window]\nfullscreen = no\n",
         [](SettingsTest& t) { EXPECT_FALSE(t.f.app->Current().fullScreen); }},
        {"repeating notes", Row::RowRepeatNotes, key::Return, "[assists]\nrepeat_notes = yes\n",
         [](SettingsTest& t) { EXPECT_TRUE(t.f.app->Current().repeatNotes); }},
        {"slower game", Row::RowSlowGame, key::Right, "[assists]\nslow_game = yes\n",
         [](SettingsTest& t) { EXPECT_TRUE(t.f.app->Current().slowGame); }},
        {"rumble", Row::RowRumble, key::Left, "[controller]\nrumble = no\n",
         [](SettingsTest& t) { EXPECT_FALSE(t.f.app->Current().rumble); }},
        {"Left on a key row", Row::RowFirstKey, key::Left, nullptr,
         [](SettingsTest& t) { EXPECT_EQ(t.f.app->Current(), Settings()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        // The tune plays before the change: a change of its volume is heard at once.
        if (c.row == Row::RowMusic) f.app->PlayBgm(0, true);
        OpenAt(c.row);
        Step({c.key});
        if (c.file) {
            ASSERT_EQ(files.writes.size(), 1u);
            EXPECT_EQ(files.writes[0].first, "/config/tessaloon/settings.ini");
            EXPECT_EQ(files.writes[0].second, c.file);
        } else {
            EXPECT_TRUE(files.writes.empty());
        }
        c.applied(*this);
        EXPECT_TRUE(scene->SettingsShown());
        f.app->StopBgm();
        f.hp.Audio().Pull(ClipPlayer::kStopRampFrames + 100);
    }
}

TEST_F(SettingsTest, VolumesMoveInStepsOfTenWithinTheirRange) {
    const struct {
        int from;
        int key;
        int presses;
        int to;
    } cases[] = {{100, key::Left, 3, 70}, {35, key::Right, 1, 40}, {35, key::Left, 1, 30},
                 {10, key::Left, 3, 0},   {95, key::Right, 2, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.presses));
        Settings s;
        s.effectsVolume = c.from;
        f.app->ApplySettings(s);
        UseCountingScene();
        OpenAt(Row::RowEffects);
        for (int i = 0; i < c.presses; ++i) Press(c.key);
        EXPECT_EQ(f.app->Current().effectsVolume, c.to);
    }
}

// OK on a key row waits for the next key: a free key is taken, a key another action had is
// swapped with it, the overlays' keys and Esc end the wait with nothing changed.
TEST_F(SettingsTest, AKeyRowTakesTheNextKeyPressed) {
    const Settings defaults;
    const auto with = [&](int performance, int starCollection) {
        std::array<int, 8> keys = defaults.keys;
        keys[4] = performance;
        keys[5] = starCollection;
        return keys;
    };
    const int kA = 0x1E, kB = 0x30, kF5 = 0x3F;
    const struct {
        const char* what;
        std::vector<int> keys;  // pressed one after the other while it waits
        std::array<int, 8> expected;
        const char* file;
    } cases[] = {
        {"a free key", {kA}, with(kA, key::X), "[keyboard]\nperformance = A\n"},
        {"the star collection's key: swapped", {key::X}, with(key::X, key::Z),
         "[keyboard]\nperformance = X\nstar_collection = Z\n"},
        {"a key without a name is not taken", {kF5, kB}, with(kB, key::X), "[keyboard]\nperformance = B\n"},
        {"Esc cancels", {key::Escape, kA}, defaults.keys, nullptr},
        {"F1 cancels", {key::F1, kA}, defaults.keys, nullptr},
        {"F2 cancels", {key::F2, kA}, defaults.keys, nullptr},
        {"F3 cancels", {key::F3, kA}, defaults.keys, nullptr},
        {"F12 cancels", {key::F12, kA}, defaults.keys, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartCase();
        OpenAt(Row::RowFirstKey + 4);
        // The Enter that asks stays held while the key comes: it is not the answer.
        Step({key::Return});
        Step({key::Return});
        for (int k : c.keys) Press(k);
        EXPECT_EQ(f.app->Current().keys, c.expected);
        if (c.file) {
            ASSERT_EQ(files.writes.size(), 1u);
            EXPECT_EQ(files.writes[0].second, c.file);
        } else {
            EXPECT_TRUE(files.writes.empty());
        }
        EXPECT_TRUE(scene->SettingsShown()) << "the wait ends, the settings stay";
        EXPECT_FALSE(scene->HelpShown());
        EXPECT_FALSE(scene->configMode);
        EXPECT_EQ(scene->SettingsRow(), Row::RowFirstKey + 4) << "the key taken moved nothing";
    }
}

// The key just taken stands for its action at once and is still down: on the rows it is no new
// press until let go (on a key row it would wait for a key again, on Up or Down move the row).
TEST_F(SettingsTest, TheKeyJustTakenIsNoPressOnTheRowsUntilLetGo) {
    constexpr int Space = 0x39, A = 0x1E;
    for (int action = 0; action < 8; ++action) {
        SCOPED_TRACE(SettingsOverlay::RowName(Row::RowFirstKey + action));
        StartCase();
        OpenAt(Row::RowFirstKey + action);
        Press(key::Return);
        // Held as a person holds a key.
        for (int frame = 0; frame < 6; ++frame) Step({Space});
        Step();
        EXPECT_EQ(f.app->Current().keys[static_cast<std::size_t>(action)], Space);
        EXPECT_EQ(scene->SettingsRow(), Row::RowFirstKey + action) << "the row stays";
        Press(A);
        EXPECT_EQ(f.app->Current().keys[static_cast<std::size_t>(action)], Space) << "no new wait took A";
        EXPECT_TRUE(scene->SettingsShown());
    }
}

// What held only for this run (the command line's window, the system's language) is not written
// with a change; a file that cannot be written is said once and the game goes on.
TEST_F(SettingsTest, AChangeWritesOnlyWhatThePlayerChangedAndAFailureIsSaidOnce) {
    Settings run;
    run.language = Language::English;
    run.fullScreen = false;
    f.app->ApplySettings(run);
    UseCountingScene();
    OpenAt(Row::RowMusic);
    Step({key::Left});
    ASSERT_EQ(files.writes.size(), 1u);
    EXPECT_EQ(files.writes[0].second, "[sound]\nmusic_volume = 90\n");

    files.writable = false;
    Step();
    testing::internal::CaptureStderr();
    Press(key::Left);
    Press(key::Left);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "tessaloon: /config/tessaloon/settings.ini: cannot be written (Read-only file system); the setting holds "
              "for this run only\n");
    EXPECT_EQ(f.app->Current().musicVolume, 70) << "the game went on with the changes";
}

// While changes hold for this run only, the panel says so under its rows, in the language in use,
// and standard error says it once: a file that could not be read is never written, a write that
// failed is said with its reason.
TEST_F(SettingsTest, ThePanelSaysWhenChangesHoldForThisRunOnly) {
    const struct {
        const char* what;
        platform::SmallFileRead read;
        bool writable;
        bool shownBeforeAChange;
        bool shownAfter;
        std::size_t writes;  // after two changes
        const char* said;
    } cases[] = {
        {"the file is kept", platform::SmallFileRead::Missing, true, false, false, 2, ""},
        {"a file that could not be read", platform::SmallFileRead::Failed, true, true, true, 0,
         "tessaloon: /config/tessaloon/settings.ini: could not be read at start, so it is left as it is; the "
         "settings hold for this run only\n"},
        {"a file that is not a regular one", platform::SmallFileRead::NotRegularFile, true, true, true, 0,
         "tessaloon: /config/tessaloon/settings.ini: could not be read at start, so it is left as it is; the "
         "settings hold for this run only\n"},
        {"a write that fails", platform::SmallFileRead::Missing, false, false, true, 2,
         "tessaloon: /config/tessaloon/settings.ini: cannot be written (Read-only file system); the setting holds "
         "for this run only\n"},
    };
    platform::FontRasterizer& fonts = *f.hp.Services().fonts;
    const platform::FontId font = fonts.OpenFont(Utf8("ＭＳ ゴシック"), SettingsOverlay::kFontHeight, 400);
    ASSERT_NE(font, 0);
    // Whether the last frame drew the note, as the language in use writes it.
    const auto noteShown = [&] {
        platform::Image note;
        EXPECT_TRUE(fonts.RenderLine(font, platform::Cp932ToUtf8(f.app->texts.Tr(SettingsOverlay::RunOnlyNote())), note));
        const auto& quads = f.hp.Renderer().LastFrame().quads;
        return std::any_of(quads.begin(), quads.end(), [&](const platform::DisplayListRenderer::Quad& quad) {
            const platform::Image* pixels = f.hp.Renderer().TexturePixels(quad.texture);
            return pixels && pixels->width == note.width && pixels->rgba == note.rgba;
        });
    };
    for (const Language language : {Language::Japanese, Language::English}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(LanguageCode(language)) + ": " + c.what);
            files.read = c.read;
            files.writable = c.writable;
            // A run of its own: a failure is said once a run.
            f.app.reset();
            f.app = std::make_unique<GameApp>(f.hp.Services());
            f.app->KeepSettingsIn(&store);
            StartCase();
            Settings start;
            start.language = language;
            f.app->ApplySettings(start);
            OpenAt(Row::RowMusic);
            f.Frame();
            EXPECT_EQ(noteShown(), c.shownBeforeAChange);
            testing::internal::CaptureStderr();
            Press(key::Left);
            Press(key::Left);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
            EXPECT_EQ(f.app->Current().musicVolume, 80) << "the changes hold for the run";
            EXPECT_EQ(files.writes.size(), c.writes);
            f.Frame();
            EXPECT_EQ(noteShown(), c.shownAfter);
            Press(key::F2);
        }
    }
    fonts.CloseFont(font);
}

// Every text of the settings fits its column in both languages at the overlay's font.
TEST_F(SettingsTest, TextsFitThePanelInBothLanguages) {
    const char* const values[] = {"オン", "オフ", "日本語", "キーを押してください（Esc でやめる）"};
    platform::FontRasterizer& fonts = *f.hp.Services().fonts;
    const platform::FontId font = fonts.OpenFont(Utf8("ＭＳ ゴシック"), SettingsOverlay::kFontHeight, 400);
    ASSERT_NE(font, 0);
    for (const Language language : {Language::Japanese, Language::English}) {
        SCOPED_TRACE(LanguageCode(language));
        Settings s;
        s.language = language;
        f.app->ApplySettings(s);
        const Texts& texts = f.app->texts;
        const auto width = [&](const std::string& cp932) {
            platform::Image image;
            EXPECT_TRUE(fonts.RenderLine(font, platform::Cp932ToUtf8(cp932), image)) << cp932;
            return image.width;
        };
        constexpr int kNames = SettingsOverlay::kValueLeft - 10 - SettingsOverlay::kNameLeft;
        constexpr int kValues = SettingsOverlay::kTextRight - SettingsOverlay::kValueLeft;
        EXPECT_LE(width(texts.Tr(SettingsOverlay::Heading())), SettingsOverlay::kTextRight - SettingsOverlay::kNameLeft);
        EXPECT_LE(width(texts.Tr(SettingsOverlay::RunOnlyNote())), SettingsOverlay::kTextRight - SettingsOverlay::kNameLeft);
        for (int row = 0; row < SettingsOverlay::kRows; ++row) {
            const std::string name = texts.Tr(SettingsOverlay::RowName(row));
            EXPECT_LE(width(name), kNames) << row;
            if (language == Language::English) {
                EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; }))
                    << "row " << row << " is not in English";
            }
        }
        for (const char* v : values) EXPECT_LE(width(texts.Tr(v)), kValues) << v;
        for (const char* screen : {"全画面", "ウィンドウ"})
            EXPECT_LE(width(std::string(texts.Tr(screen)) + texts.Tr("（次の起動から）")), kValues) << screen;
    }
    fonts.CloseFont(font);
}

}  // namespace
