#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "app/settings_store.h"
#include "platform/posix_files.h"
#include "test_support.h"

namespace {

using testing_support::ReadBytes;
using testing_support::ScopedFileSizeLimit;
using testing_support::TempDir;
using testing_support::WriteBytes;
namespace key = platform::key;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

TEST(SettingsFileTest, ReadsWhatItKnowsAndNamesEveryLineItCannotUse) {
    const struct {
        const char* what;
        const char* text;
        void (*expect)(const Settings&);
        std::vector<std::string> problems;
    } cases[] = {
        {"empty: the game as it always was", "", [](const Settings& s) {
             const Settings d;
             EXPECT_EQ(s.musicVolume, 100);
             EXPECT_EQ(s.effectsVolume, 100);
             EXPECT_TRUE(s.fullScreen);
             EXPECT_FALSE(s.language.has_value());
             EXPECT_EQ(s.keys, d.keys);
             EXPECT_TRUE(s.rumble);
             EXPECT_FALSE(s.repeatNotes);
             EXPECT_FALSE(s.slowGame);
         }, {}},
        {"every setting, any case, spaces and comments",
         "# mine\n[Sound]\n music_volume = 40\neffects_volume=0\n\n[window]\nfullscreen = No\nwidth=800\nheight = 600\n"
         "[general]\nlanguage = EN\n[keyboard]\nperformance = space\nok = a\n; note\n[controller]\nrumble = off\n"
         "[assists]\nrepeat_notes = yes\nslow_game = true\n",
         [](const Settings& s) {
             EXPECT_EQ(s.musicVolume, 40);
             EXPECT_EQ(s.effectsVolume, 0);
             EXPECT_FALSE(s.fullScreen);
             EXPECT_EQ(s.windowWidth, 800);
             EXPECT_EQ(s.windowHeight, 600);
             EXPECT_EQ(s.language, Language::English);
             EXPECT_EQ(s.keys[4], 0x39);
             EXPECT_EQ(s.keys[6], 0x1E);
             EXPECT_EQ(s.keys[0], key::Up) << "a key not named keeps its default";
             EXPECT_FALSE(s.rumble);
             EXPECT_TRUE(s.repeatNotes);
             EXPECT_TRUE(s.slowGame);
         }, {}},
        {"damaged values keep their defaults, the good ones count",
         "[sound]\nmusic_volume = 101\neffects_volume = -5\n[window]\nfullscreen = maybe\nwidth = 99999999999\n"
         "[keyboard]\ncancel = F3\nup = W\n[general]\nlanguage = fr\n",
         [](const Settings& s) {
             EXPECT_EQ(s.musicVolume, 100);
             EXPECT_EQ(s.effectsVolume, 100);
             EXPECT_TRUE(s.fullScreen);
             EXPECT_EQ(s.windowWidth, 1024);
             EXPECT_EQ(s.keys[7], key::Escape);
             EXPECT_EQ(s.keys[0], 0x11);
             EXPECT_FALSE(s.language.has_value());
         },
         {"line 2: \"101\" is not a whole number from 0 to 100 for music_volume; the default is used",
          "line 3: \"-5\" is not a whole number from 0 to 100 for effects_volume; the default is used",
          "line 5: \"maybe\" is not a yes or no for fullscreen; the default is used",
          "line 6: \"99999999999\" is not a width from 320 to 16384 for width; the default is used",
          "line 8: \"F3\" is not a key name (such as Z, Return, Space, Up) for cancel; the default is used",
          "line 11: \"fr\" is not a ja, en or auto for language; the default is used"}},
        {"unknown keys, keys outside their section, lines that are no setting",
         "volume = 3\n[sound]\nbass = 9\nfullscreen = no\nthis is not a setting\n[window]\nfullscreen = no\n",
         [](const Settings& s) { EXPECT_FALSE(s.fullScreen); },
         {"line 1: unknown setting \"volume\" in []", "line 3: unknown setting \"bass\" in [sound]",
          "line 4: unknown setting \"fullscreen\" in [sound]",
          "line 5: \"this is not a setting\" is not a setting (no \"=\")"}},
        {"two buttons' keys swapped are taken",
         "[keyboard]\nperformance = X\nstar_collection = Z\n",
         [](const Settings& s) {
             EXPECT_EQ(s.keys[4], key::X);
             EXPECT_EQ(s.keys[5], key::Z);
         },
         {}},
        {"a key that is another button's, or one the game keeps, leaves that button its default",
         "[keyboard]\nperformance = X\nok = LeftAlt\nup = W\ndown = w\ncancel = RightAlt\n",
         [](const Settings& s) {
             EXPECT_EQ(s.keys[0], 0x11) << "the first of two buttons on W keeps it";
             EXPECT_EQ(s.keys[1], key::Down);
             EXPECT_EQ(s.keys[4], key::Z);
             EXPECT_EQ(s.keys[5], key::X);
             EXPECT_EQ(s.keys[6], key::Return);
             EXPECT_EQ(s.keys[7], key::Escape);
         },
         {"line 2: \"X\" for performance is already the key of star_collection; the default is used",
          "line 3: \"LeftAlt\" for ok is a key the game keeps for itself; the default is used",
          "line 5: \"W\" for down is already the key of up; the default is used",
          "line 6: \"RightAlt\" for cancel is a key the game keeps for itself; the default is used"}},
        {"a default given back can take another button's key from it",
         "[keyboard]\nup = Return\nok = Space\nstar_collection = Space\n",
         [](const Settings& s) {
             EXPECT_EQ(s.keys[0], key::Up);
             EXPECT_EQ(s.keys[5], 0x39);
             EXPECT_EQ(s.keys[6], key::Return);
         },
         {"line 2: \"Return\" for up is already the key of ok; the default is used",
          "line 3: \"Space\" for ok is already the key of star_collection; the default is used"}},
        {"Windows line ends", "[sound]\r\nmusic_volume = 7\r\n", [](const Settings& s) { EXPECT_EQ(s.musicVolume, 7); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsFile file(c.text);
        c.expect(file.Values());
        EXPECT_EQ(file.Problems(), c.problems);
    }
}

TEST(SettingsFileTest, StoringChangesOnlyTheSettingsThatChangedAndKeepsEveryOtherLine) {
    const std::string mine =
        "# my settings\n[sound]\nmusic_volume = 40   \nbass = 9\n\n[keyboard]\nperformance = SPACE\nnonsense\n";
    const struct {
        const char* what;
        void (*change)(Settings&);
        const char* expected;
    } cases[] = {
        {"nothing changed: the text stays as the player wrote it", [](Settings&) {}, nullptr},
        {"a value in place",
         [](Settings& s) { s.musicVolume = 55; },
         "# my settings\n[sound]\nmusic_volume = 55\nbass = 9\n\n[keyboard]\nperformance = SPACE\nnonsense\n"},
        {"a new setting at the end of its section",
         [](Settings& s) { s.effectsVolume = 20; },
         "# my settings\n[sound]\nmusic_volume = 40   \nbass = 9\neffects_volume = 20\n\n[keyboard]\nperformance = "
         "SPACE\nnonsense\n"},
        {"a new section at the end",
         [](Settings& s) { s.slowGame = true; },
         "# my settings\n[sound]\nmusic_volume = 40   \nbass = 9\n\n[keyboard]\nperformance = SPACE\nnonsense\n"
         "[assists]\nslow_game = yes\n"},
        {"back to the default: the line says so",
         [](Settings& s) { s.keys[4] = key::Z; },
         "# my settings\n[sound]\nmusic_volume = 40   \nbass = 9\n\n[keyboard]\nperformance = Z\nnonsense\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFile file(mine);
        Settings s = file.Values();
        c.change(s);
        file.Store(s);
        EXPECT_EQ(file.Text(), c.expected ? c.expected : mine);
        EXPECT_EQ(SettingsFile(file.Text()).Values().musicVolume, s.musicVolume) << "read back";
        EXPECT_EQ(SettingsFile(file.Text()).Values().keys, s.keys) << "read back";
    }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedVariable() {
        if (had_) setenv(name_, previous_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string previous_;
    bool had_ = false;
};

TEST(SettingsStoreTest, TheFileLivesInTheConfigurationFolderAndIsWrittenWhole) {
    TempDir config, home;
    platform::PosixFiles files;
    const struct {
        const char* what;
        const char* configHome;
        const char* homeVar;
        std::string expected;
    } cases[] = {
        {"XDG_CONFIG_HOME set", config.Path().c_str(), home.Path().c_str(), config.Path() + "/tessaloon/settings.ini"},
        {"unset: the home's .config", nullptr, home.Path().c_str(), home.Path() + "/.config/tessaloon/settings.ini"},
        {"relative: ignored, as the convention says", "relative/dir", home.Path().c_str(),
         home.Path() + "/.config/tessaloon/settings.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedVariable xdg("XDG_CONFIG_HOME", c.configHome);
        const ScopedVariable homeVar("HOME", c.homeVar);
        SettingsStore store(files);
        EXPECT_EQ(store.Path(), c.expected);
        store.Load();
        EXPECT_TRUE(store.Problems().empty()) << "a missing file is no problem";
        EXPECT_EQ(store.Values().musicVolume, 100);
        Settings s = store.Values();
        s.musicVolume = 30;
        ASSERT_TRUE(store.Save(s)) << "the missing folders are made";
        EXPECT_EQ(Text(ReadBytes(c.expected)), "[sound]\nmusic_volume = 30\n");
        SettingsStore again(files);
        again.Load();
        EXPECT_EQ(again.Values().musicVolume, 30);
        std::filesystem::remove_all(config.Path() + "/tessaloon");
        std::filesystem::remove_all(home.Path() + "/.config");
    }
}

TEST(SettingsStoreTest, AFileThatCannotBeUsedIsNamedAndNothingOnDiskIsLost) {
    TempDir config;
    const ScopedVariable xdg("XDG_CONFIG_HOME", config.Path().c_str());
    platform::PosixFiles files;
    const std::string folder = config.Path() + "/tessaloon";
    const std::string path = folder + "/settings.ini";

    // A damaged line and an unknown one: named with the file's path; writing a change keeps the unknown one.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteBytes(path, Bytes("[sound]\nmusic_volume = loud\n[mine]\nkept = 1\n")));
    SettingsStore store(files);
    store.Load();
    EXPECT_EQ(store.Problems(),
              (std::vector<std::string>{
                  "tessaloon: " + path + ": line 2: \"loud\" is not a whole number from 0 to 100 for music_volume; "
                  "the default is used",
                  "tessaloon: " + path + ": line 4: unknown setting \"kept\" in [mine]"}));
    Settings s = store.Values();
    s.effectsVolume = 10;
    ASSERT_TRUE(store.Save(s));
    EXPECT_EQ(Text(ReadBytes(path)), "[sound]\nmusic_volume = 100\neffects_volume = 10\n[mine]\nkept = 1\n");

    // The file cannot be replaced (the disk is full): the old text stays.
    s.effectsVolume = 90;
    {
        ScopedFileSizeLimit fullDisk(4);
        EXPECT_FALSE(store.Save(s));
    }
    EXPECT_EQ(store.Problems().back(), "tessaloon: " + path + ": cannot be written; the setting holds for this run only");
    EXPECT_EQ(Text(ReadBytes(path)), "[sound]\nmusic_volume = 100\neffects_volume = 10\n[mine]\nkept = 1\n");

    // Not a regular file, or a folder that cannot be made: the defaults, named.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    store.Load();
    EXPECT_EQ(store.Problems(), std::vector<std::string>{"tessaloon: " + path +
                                                         ": not a regular file; the default settings are used"});
    EXPECT_EQ(store.Values().effectsVolume, 100);
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(WriteBytes(folder, Bytes("a file where the folder should be")));
    SettingsStore blocked(files);
    blocked.Load();
    EXPECT_EQ(blocked.Problems(),
              std::vector<std::string>{"tessaloon: " + path + ": cannot be read; the default settings are used"});
    EXPECT_FALSE(blocked.Save(s));
    EXPECT_EQ(Text(ReadBytes(folder)), "a file where the folder should be");
}

// The path comes from the environment and the lines from the file: neither reaches standard
// error with a byte that could drive the terminal.
TEST(SettingsStoreTest, ProblemsShowThePathAndTheFilesBytesEscaped) {
    TempDir config;
    const std::string configHome = config.Path() + "/\x1B[31mred";
    const ScopedVariable xdg("XDG_CONFIG_HOME", configHome.c_str());
    platform::PosixFiles files;
    std::filesystem::create_directories(configHome + "/tessaloon");
    ASSERT_TRUE(WriteBytes(configHome + "/tessaloon/settings.ini", Bytes("[sound]\n\x1B[2J\nmusic_volume = \x1B[5mloud\n")));
    SettingsStore store(files);
    store.Load();
    const std::string shown = "tessaloon: " + config.Path() + "/\\x1B[31mred/tessaloon/settings.ini: ";
    EXPECT_EQ(store.Problems(),
              (std::vector<std::string>{
                  shown + "line 2: \"\\x1B[2J\" is not a setting (no \"=\")",
                  shown + "line 3: \"\\x1B[5mloud\" is not a whole number from 0 to 100 for music_volume; the default is used"}));
}

}  // namespace
