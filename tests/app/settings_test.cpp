/*
 * Checks the settings from text to disk. The SettingsFile tests parse a text into values and a
 * list of problems, then store changed values and compare the resulting text byte for byte. The
 * SettingsStore tests point XDG_CONFIG_HOME, and in one test HOME, at temporary folders before
 * they make a store, then load, change and save through the real file functions and look at what
 * is on disk. They cover missing files, files that cannot be read whole, failed writes, links and
 * control bytes in messages. The environment belongs to the whole process, so each change to it is
 * undone when its scope ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "app/settings_store.h"
#include "platform/posix_files.h"
#include "test_support.h"

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
namespace key = platform::key;

// Files are read and written as bytes while the tests compare strings; these two convert between
// them without changing a byte, so line ends and control bytes survive.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

TEST(SettingsFileTest, ReadsWhatItKnowsAndNamesEveryLineItCannotUse) {
    // The check is a plain function pointer, so the lambdas in the table cannot capture anything
    // and have to make what they compare with themselves, as the first one does with its default
    // Settings.
    const struct {
        const char* what;
        const char* text;
        void (*expect)(const Settings&);
        std::vector<std::string> problems;
    } cases[] = {
        {"empty: the game as it always was", "", [](const Settings& s) {
             // Only the key table is compared with a default object; the other defaults are
             // spelled out, so changing one of them in Settings makes this case fail.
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
             // The keys are indexed by button: 0 is up, 1 down, 4 performance, 5 star_collection,
             // 6 ok and 7 cancel. The file names a key by its word and the table holds its code,
             // so "space" becomes 0x39 and "a" becomes 0x1E.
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
             // 99999999999 does not fit in 32 bits, so it must be refused as a number out of range
             // and not wrap round to some width that looks valid.
             EXPECT_EQ(s.windowWidth, 1024);
             EXPECT_EQ(s.keys[7], key::Escape);
             // A good line next to a refused one in the same section still counts: cancel falls
             // back to Escape while up takes W.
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
             // X is the default of star_collection and Z that of performance. Each line alone
             // would clash with the other button's default, so clashes have to be judged on the
             // keys as they stand once the whole section is read.
             EXPECT_EQ(s.keys[4], key::X);
             EXPECT_EQ(s.keys[5], key::Z);
         },
         {}},
        {"a key that is another button's, or one the game keeps, leaves that button its default",
         "[keyboard]\nperformance = X\nok = LeftAlt\nup = W\ndown = w\ncancel = RightAlt\n",
         [](const Settings& s) {
             // W and w name the same key, so up and down clash and the later button gives way. X
             // is refused for performance because star_collection, which the text does not
             // mention, still has it by default.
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
             // The clashes run in a chain. Both ok and star_collection ask for Space;
             // star_collection keeps it although its line comes later, and ok goes back to Return.
             // Return is what up had asked for, so up goes back to its own default too. A default
             // handed back therefore has to be checked against the other buttons again.
             EXPECT_EQ(s.keys[0], key::Up);
             EXPECT_EQ(s.keys[5], 0x39);
             EXPECT_EQ(s.keys[6], key::Return);
         },
         {"line 2: \"Return\" for up is already the key of ok; the default is used",
          "line 3: \"Space\" for ok is already the key of star_collection; the default is used"}},
        {"Windows line ends", "[sound]\r\nmusic_volume = 7\r\n", [](const Settings& s) { EXPECT_EQ(s.musicVolume, 7); },
         {}},
        {"a UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[sound]\nmusic_volume = 7\n",
         [](const Settings& s) { EXPECT_EQ(s.musicVolume, 7); }, {}},
        {"a section given twice: read as one, the last value of a setting given twice is followed",
         "[sound]\nmusic_volume = 40\neffects_volume = 30\n[window]\nfullscreen = no\n[Sound]\nmusic_volume = 50\n",
         [](const Settings& s) {
             EXPECT_EQ(s.musicVolume, 50);
             EXPECT_EQ(s.effectsVolume, 30);
             EXPECT_FALSE(s.fullScreen);
         },
         {"line 6: [sound] again (first on line 1): both are read as one section, and a setting given in both "
          "follows the last line that can be used",
          "line 7: music_volume in [sound] is given more than once (lines 2, 7); line 7, the last that can be used, "
          "is followed"}},
        {"a setting given twice, the last one refused: the one before it is followed",
         "[sound]\nmusic_volume = 40\nmusic_volume = loud\n[keyboard]\nok = A\nok = B\n",
         [](const Settings& s) {
             EXPECT_EQ(s.musicVolume, 40);
             EXPECT_EQ(s.keys[6], 0x30);
         },
         {"line 3: \"loud\" is not a whole number from 0 to 100 for music_volume; the value of line 2 is used",
          "line 3: music_volume in [sound] is given more than once (lines 2, 3); line 2, the last that can be used, "
          "is followed",
          "line 6: ok in [keyboard] is given more than once (lines 5, 6); line 6, the last that can be used, is "
          "followed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingsFile file(c.text);
        c.expect(file.Values());
        // The whole list is compared, so a problem too many, one missing or a changed order fails
        // as well.
        EXPECT_EQ(file.Problems(), c.problems);
    }
}

TEST(SettingsFileTest, StoringChangesOnlyTheValuesThatChangedAndKeepsEveryOtherByte) {
    // Holds things a careless rewrite would lose: a comment, spaces after a value, an unknown
    // setting, a key name in capitals and a line that is no setting.
    const std::string mine =
        "# my settings\n[sound]\nmusic_volume = 40   \nbass = 9\n\n[keyboard]\nperformance = SPACE\nnonsense\n";
    const struct {
        const char* what;
        std::string text;
        void (*change)(Settings&);
        std::string expected;
    } cases[] = {
        {"nothing changed: the text stays as the player wrote it", mine, [](Settings&) {}, mine},
        {"a value in place, the spaces around it kept", mine, [](Settings& s) { s.musicVolume = 55; },
         "# my settings\n[sound]\nmusic_volume = 55   \nbass = 9\n\n[keyboard]\nperformance = SPACE\nnonsense\n"},
        {"a new setting at the end of its section", mine, [](Settings& s) { s.effectsVolume = 20; },
         "# my settings\n[sound]\nmusic_volume = 40   \nbass = 9\neffects_volume = 20\n\n[keyboard]\nperformance = "
         "SPACE\nnonsense\n"},
        {"a new section at the end", mine, [](Settings& s) { s.slowGame = true; },
         "# my settings\n[sound]\nmusic_volume = 40   \nbass = 9\n\n[keyboard]\nperformance = SPACE\nnonsense\n"
         "[assists]\nslow_game = yes\n"},
        {"back to the default: the line says so", mine, [](Settings& s) { s.keys[4] = key::Z; },
         "# my settings\n[sound]\nmusic_volume = 40   \nbass = 9\n\n[keyboard]\nperformance = Z\nnonsense\n"},
        {"the player's spelling of the key stays", "[Sound]\n  Music_Volume=40\t\n",
         [](Settings& s) { s.musicVolume = 60; }, "[Sound]\n  Music_Volume=60\t\n"},
        {"a refused line stays as written when another key changes", "[keyboard]\nperformance = -\nok = A\n",
         [](Settings& s) { s.keys[7] = 0x30; }, "[keyboard]\nperformance = -\nok = A\ncancel = B\n"},
        {"a byte-order mark stays, the section it starts is found", "\xEF\xBB\xBF[sound]\nmusic_volume = 40\n",
         [](Settings& s) { s.effectsVolume = 20; }, "\xEF\xBB\xBF[sound]\nmusic_volume = 40\neffects_volume = 20\n"},
        {"CRLF lines stay CRLF, the lines added too", "# mine\r\n[sound]\r\nmusic_volume = 40\r\n",
         [](Settings& s) {
             // One change rewrites a line in place and the other adds a section, so both ways of
             // writing are checked for keeping the carriage returns.
             s.musicVolume = 50;
             s.slowGame = true;
         },
         "# mine\r\n[sound]\r\nmusic_volume = 50\r\n[assists]\r\nslow_game = yes\r\n"},
        {"a last line without its end keeps none", "[sound]\nmusic_volume = 40",
         [](Settings& s) { s.musicVolume = 50; }, "[sound]\nmusic_volume = 50"},
        {"a line added after a last line without its end", "[sound]\nmusic_volume = 40",
         [](Settings& s) { s.effectsVolume = 20; }, "[sound]\nmusic_volume = 40\neffects_volume = 20\n"},
        {"of a setting given twice, the line followed is rewritten",
         "[sound]\nmusic_volume = 40\n[sound]\nmusic_volume = 50\n", [](Settings& s) { s.musicVolume = 60; },
         "[sound]\nmusic_volume = 40\n[sound]\nmusic_volume = 60\n"},
        {"the last one refused: the one followed is rewritten", "[sound]\nmusic_volume = 40\nmusic_volume = loud\n",
         [](Settings& s) { s.musicVolume = 60; }, "[sound]\nmusic_volume = 60\nmusic_volume = loud\n"},
        {"a section given twice: a new setting goes to its last part",
         "[sound]\nmusic_volume = 40\n[window]\nwidth = 800\n[sound]\n# mine\n",
         [](Settings& s) { s.effectsVolume = 20; },
         "[sound]\nmusic_volume = 40\n[window]\nwidth = 800\n[sound]\n# mine\neffects_volume = 20\n"},
    };
    // The texts expected above fix where new lines go. A new setting follows the last written line
    // of its section, before the blank line that separates it from the next one; a new section
    // goes to the end of the text. Yes-or-no values are written as yes and no, and a value set
    // back to its default is written out, its line not removed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsFile file(c.text);
        // The change starts from the values the text gave, so only the fields touched by the case
        // differ when they are stored.
        Settings s = file.Values();
        c.change(s);
        file.Store(s);
        EXPECT_EQ(file.Text(), c.expected);
        // Parsing the new text must give exactly the values stored. This catches a line that looks
        // right but is put where another line overrides it.
        EXPECT_TRUE(SettingsFile(file.Text()).Values() == s) << "read back";
    }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    // The old value is copied into a string before the variable is changed, since the pointer from
    // getenv may no longer be valid after setenv. A null value unsets the variable.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old, had_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // A variable that was not set before is removed again and not left as an empty one.
    ~ScopedVariable() {
        if (had_) setenv(name_, previous_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::string previous_;
    // Tells a variable that was set but empty from one that was not set, which previous_ alone
    // cannot do.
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
        // Both variables are in place before the store is made, and stay so until the end of this
        // round of the loop.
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
        // Only the setting that was changed is written; the others stay out of the file and keep
        // following their defaults.
        EXPECT_EQ(Text(ReadBytes(c.expected)), "[sound]\nmusic_volume = 30\n");
        // A second store has nothing in memory from the first, so the 30 it finds must come from
        // the disk.
        SettingsStore again(files);
        again.Load();
        EXPECT_EQ(again.Values().musicVolume, 30);
        // The second and third cases use the same file under the home folder. If it were left
        // there, the third would load the 30 saved by the second and fail the check for 100.
        std::filesystem::remove_all(config.Path() + "/tessaloon");
        std::filesystem::remove_all(home.Path() + "/.config");
    }
}

TEST(SettingsStoreTest, ProblemsOfTheFileAreNamedWithItsPathAndAChangeKeepsTheRest) {
    TempDir config;
    const ScopedVariable xdg("XDG_CONFIG_HOME", config.Path().c_str());
    platform::PosixFiles files;
    const std::string folder = config.Path() + "/tessaloon";
    const std::string path = folder + "/settings.ini";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteBytes(path, Bytes("[sound]\nmusic_volume = loud\n[mine]\nkept = 1\n")));
    SettingsStore store(files);
    store.Load();
    EXPECT_EQ(store.Problems(),
              (std::vector<std::string>{
                  "tessaloon: " + path + ": line 2: \"loud\" is not a whole number from 0 to 100 for music_volume; "
                  "the default is used",
                  "tessaloon: " + path + ": line 4: unknown setting \"kept\" in [mine]"}));
    // Lines that cannot be used do not stop saving, because the file itself was read whole.
    EXPECT_TRUE(store.KeepsChanges());
    Settings s = store.Values();
    s.effectsVolume = 10;
    ASSERT_TRUE(store.Save(s));
    // The volume was loaded as its default and not changed, so the refused "loud" stays as
    // written. The new line goes to the end of [sound], ahead of [mine].
    EXPECT_EQ(Text(ReadBytes(path)), "[sound]\nmusic_volume = loud\neffects_volume = 10\n[mine]\nkept = 1\n");
}

// What stands at a path, told apart well enough to see that nothing changed there.
std::string OnDisk(const std::string& path) {
    namespace fs = std::filesystem;
    // Looks at the link itself and not at what it points to, so a link that leads nowhere or to
    // itself can still be described.
    const fs::file_status status = fs::symlink_status(path);
    std::string what = std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) what += " -> " + fs::read_symlink(path).string();
    // Only regular files are read: opening a FIFO to read it would wait for a writer that never
    // comes.
    if (fs::is_regular_file(status)) what += " holding " + Text(ReadBytes(path));
    return what;
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory is listed in no particular order, so the names are sorted to make two listings
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

// A file the game could not read whole may hold what the player cares for: it is named once,
// the defaults hold for the run, and no change ever replaces it.
TEST(SettingsStoreTest, AFileNotReadWholeIsNamedAndNeverWritten) {
    // The text is 68,629 bytes long, over the 65,536 of 64 KB, and its only setting stands at the
    // very end. A read cut off at the limit would miss that setting, and saving such a cut text
    // would destroy it.
    const std::string longComment = "# " + std::string(68600, 'x') + "\n[sound]\nmusic_volume = 40\n";
    const struct {
        const char* what;
        // Makes what stands at the settings' path; gives the path to watch.
        std::string (*make)(const std::string& folder, const std::string& text);
        const char* said;
    } cases[] = {
        {"over 64 KB",
         [](const std::string& folder, const std::string& text) {
             // EXPECT is used in these functions because ASSERT returns without a value, which a
             // function that returns a string cannot do.
             EXPECT_TRUE(WriteBytes(folder + "/settings.ini", Bytes(text)));
             return folder + "/settings.ini";
         },
         "larger than a settings file can be; the default settings are used"},
        {"a folder",
         [](const std::string& folder, const std::string&) {
             std::filesystem::create_directory(folder + "/settings.ini");
             return folder + "/settings.ini";
         },
         "not a regular file; the default settings are used"},
        {"a FIFO",
         [](const std::string& folder, const std::string&) {
             // A plain blocking open of this path would hang the test, so the store has to see
             // what it is without waiting on it.
             EXPECT_EQ(mkfifo((folder + "/settings.ini").c_str(), 0644), 0);
             return folder + "/settings.ini";
         },
         "not a regular file; the default settings are used"},
        {"a link to itself: it cannot be read",
         [](const std::string& folder, const std::string&) {
             // The target is relative to the link's own folder and so names the link itself;
             // following it fails with an error instead of finding a missing file. That difference
             // matters, since a missing file is no problem and may be created.
             std::filesystem::create_symlink("settings.ini", folder + "/settings.ini");
             return folder + "/settings.ini";
         },
         "cannot be read; the default settings are used"},
        {"a file where its folder should be",
         [](const std::string& folder, const std::string&) {
             // The folder was only just made and is empty, so a plain remove is enough. Nothing
             // can stand below a file, so the path to watch is the folder's own.
             std::filesystem::remove(folder);
             EXPECT_TRUE(WriteBytes(folder, Bytes("a file where the folder should be")));
             return folder;
         },
         "cannot be read; the default settings are used"},
    };
    platform::PosixFiles files;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir config;
        const ScopedVariable xdg("XDG_CONFIG_HOME", config.Path().c_str());
        const std::string folder = config.Path() + "/tessaloon";
        std::filesystem::create_directories(folder);
        const std::string watched = c.make(folder, longComment);
        // Taken before the store exists, so changes made by loading are caught as well as those
        // made by saving.
        const std::string before = OnDisk(watched);
        const std::vector<std::string> listing = Listing(config.Path());
        SettingsStore store(files);
        store.Load();
        const std::string path = folder + "/settings.ini";
        EXPECT_EQ(store.Problems(), std::vector<std::string>{"tessaloon: " + path + ": " + c.said});
        EXPECT_TRUE(store.Values() == Settings());
        // This is how a caller can learn, before trying to save, that changes will not outlast the
        // run.
        EXPECT_FALSE(store.KeepsChanges());
        Settings s = store.Values();
        s.musicVolume = 30;
        EXPECT_FALSE(store.Save(s));
        // The refused save adds its own message behind the one from loading, so the last entry is
        // the one to look at.
        EXPECT_EQ(store.Problems().back(), "tessaloon: " + path +
                                               ": could not be read at start, so it is left as it is; the settings "
                                               "hold for this run only");
        EXPECT_EQ(OnDisk(watched), before);
        // The listings also show up a temporary or backup file left beside the settings, which a
        // look at the watched path alone would miss.
        EXPECT_EQ(Listing(config.Path()), listing);
        // In the last case this path is a file, and listing it would throw.
        if (std::filesystem::is_directory(folder)) {
            EXPECT_EQ(Listing(folder), std::vector<std::string>{"settings.ini"});
        }
    }
}

// The real files, with a write that can be made to fail as a full disk would.
class FailingFiles : public platform::PosixFiles {
public:
    // The failure is returned before the disk is touched, so the old file stays as it was; with no
    // failure set, the real write runs.
    platform::FileWrite ReplaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) override {
        if (!failure.empty()) return {false, failure};
        return PosixFiles::ReplaceWhole(path, bytes);
    }
    // Empty lets writes through; otherwise this is the reason given back, which the store quotes
    // in its message.
    std::string failure;
};

TEST(SettingsStoreTest, AFailedWriteSaysWhyKeepsTheOldFileAndTheNextWriteCarriesTheChange) {
    TempDir config;
    const ScopedVariable xdg("XDG_CONFIG_HOME", config.Path().c_str());
    FailingFiles files;
    const std::string folder = config.Path() + "/tessaloon";
    const std::string path = folder + "/settings.ini";
    std::filesystem::create_directories(folder);
    const std::string mine = "# mine\n[sound]\nmusic_volume = 40\n";
    ASSERT_TRUE(WriteBytes(path, Bytes(mine)));
    SettingsStore store(files);
    store.Load();

    // Changes as the game makes them: each one over the one before.
    files.failure = "No space left on device";
    const Settings before = store.Values();
    Settings s = before;
    s.effectsVolume = 10;
    // The caller passes the values before and after its change. The new values stay in use for the
    // run even though the write failed.
    EXPECT_FALSE(store.SaveChange(before, s));
    EXPECT_EQ(store.Problems().back(),
              "tessaloon: " + path + ": cannot be written (No space left on device); the setting holds for this run only");
    EXPECT_EQ(Text(ReadBytes(path)), mine);
    EXPECT_FALSE(store.KeepsChanges());

    files.failure.clear();
    // Built on s, so it still carries the effects volume that never reached the disk.
    Settings next = s;
    next.rumble = false;
    EXPECT_TRUE(store.SaveChange(s, next));
    // Between s and next only the rumble differs, yet the file gains both lines. The store must
    // therefore still hold the change whose write failed; writing just the latest difference would
    // lose the 10.
    EXPECT_EQ(Text(ReadBytes(path)), mine + "effects_volume = 10\n[controller]\nrumble = no\n");
    // A failed write blocks nothing for good: the next one that succeeds turns this back to true,
    // unlike a file that could not be read at the start.
    EXPECT_TRUE(store.KeepsChanges());
}

// Dotfile managers keep the file elsewhere and link it here: the change reaches their file.
TEST(SettingsStoreTest, ALinkStaysALinkAndTheFileItPointsToTakesTheChange) {
    TempDir config;
    const ScopedVariable xdg("XDG_CONFIG_HOME", config.Path().c_str());
    platform::PosixFiles files;
    const std::string path = config.Path() + "/tessaloon/settings.ini";
    const std::string kept = config.Path() + "/dotfiles/tessaloon.ini";
    std::filesystem::create_directories(config.Path() + "/tessaloon");
    std::filesystem::create_directories(config.Path() + "/dotfiles");
    ASSERT_TRUE(WriteBytes(kept, Bytes("# in my dotfiles\n[sound]\nmusic_volume = 40\n")));
    // A relative target is resolved from the folder the link is in, so it climbs out of tessaloon
    // and into dotfiles.
    std::filesystem::create_symlink("../dotfiles/tessaloon.ini", path);
    SettingsStore store(files);
    store.Load();
    EXPECT_EQ(store.Values().musicVolume, 40);
    Settings s = store.Values();
    s.musicVolume = 70;
    ASSERT_TRUE(store.Save(s));
    // Renaming a new file onto this path would replace the link with a plain file and leave the
    // linked one out of date, so the write has to go to the file behind the link.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(std::filesystem::read_symlink(path), "../dotfiles/tessaloon.ini");
    EXPECT_EQ(Text(ReadBytes(kept)), "# in my dotfiles\n[sound]\nmusic_volume = 70\n");
}

// The path comes from the environment and the lines from the file: neither reaches standard
// error with a byte that could drive the terminal.
TEST(SettingsStoreTest, ProblemsShowThePathAndTheFilesBytesEscaped) {
    TempDir config;
    // The escape byte is really part of the folder's name on disk, so the store must use the raw
    // path to open the file and an escaped one only in what it shows.
    const std::string configHome = config.Path() + "/\x1B[31mred";
    const ScopedVariable xdg("XDG_CONFIG_HOME", configHome.c_str());
    platform::PosixFiles files;
    std::filesystem::create_directories(configHome + "/tessaloon");
    ASSERT_TRUE(WriteBytes(configHome + "/tessaloon/settings.ini", Bytes("[sound]\n\x1B[2J\nmusic_volume = \x1B[5mloud\n")));
    SettingsStore store(files);
    store.Load();
    // In the message the one byte 0x1B becomes the four characters \x1B, while the printable rest,
    // such as [31mred, stays as it is.
    const std::string shown = "tessaloon: " + config.Path() + "/\\x1B[31mred/tessaloon/settings.ini: ";
    // The bytes from the file take two ways into a message, as a whole line that is no setting and
    // as a refused value, and both have to be escaped.
    EXPECT_EQ(store.Problems(),
              (std::vector<std::string>{
                  shown + "line 2: \"\\x1B[2J\" is not a setting (no \"=\")",
                  shown + "line 3: \"\\x1B[5mloud\" is not a whole number from 0 to 100 for music_volume; the default is used"}));
}

}  // namespace
