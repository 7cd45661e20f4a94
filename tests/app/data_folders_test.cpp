/*
 * Tests where the game looks for its data and where it keeps the player's files. The first tests
 * run the folder rules on FakeFiles, a file system held in memory. The later ones start a GameApp
 * or the whole game on real temporary folders, using InstalledGame for the setting and
 * ButtonFileFiles to make the button file fail. There the button file is written when the app is
 * destroyed, so the tests close the app's block before they look at the disk or at the captured
 * standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data_folders.h"
#include "app/game_app.h"
#include "app/game_runner.h"
#include "app/paths.h"
#include "app_fixture.h"
#include "platform/files.h"
#include "platform/input_sources.h"
#include "platform/posix_files.h"
#include "progress/player_profile.h"
#include "progress/save_file.h"

namespace {

using namespace testing_support;

// A file system described by the test: folders (writable or not), files and what they hold,
// environment, home.
class FakeFiles : public platform::Files {
public:
    std::string executable = "/opt/tessaloon/games/";
    std::string current = "/home/ann/game";
    // Kept without a trailing slash; the queries trim theirs, so both spellings of a folder match.
    std::set<std::string> folders;
    std::set<std::string> readOnly;
    // Paths that merely exist: reading one of these gives Missing unless contents holds it too.
    std::set<std::string> files;
    std::map<std::string, std::vector<std::uint8_t>> contents;
    std::set<std::string> unreadable;
    std::map<std::string, std::string> failingWrites;  // path, and the system's reason
    std::map<std::string, std::string> environment;
    std::string home = "/home/ann";
    // The paths as they were asked for, so that a test can show that nothing was created.
    std::vector<std::string> created;

    std::string ExecutableDirectory() override { return executable; }
    std::string CurrentDirectory() override { return current; }
    bool IsDirectory(const std::string& path) override { return folders.count(Trim(path)) > 0; }
    bool Exists(const std::string& path) override {
        return files.count(path) > 0 || contents.count(path) > 0 || IsDirectory(path);
    }
    platform::SmallFileRead ReadSmallFile(const std::string& path, std::size_t limit,
                                          std::vector<std::uint8_t>& bytes) override {
        bytes.clear();
        // Comes before the other checks, so a path can have contents and still fail to read; the
        // test can then check that those contents were left alone.
        if (unreadable.count(path)) return platform::SmallFileRead::Failed;
        if (IsDirectory(path)) return platform::SmallFileRead::NotRegularFile;
        const auto found = contents.find(path);
        if (found == contents.end()) return platform::SmallFileRead::Missing;
        // A longer file is cut at limit and still reported as Read. Code under test can notice an
        // overlong file only by asking for more bytes than it accepts, as with the 17-byte button
        // file below.
        bytes.assign(found->second.begin(), found->second.begin() + std::min(limit, found->second.size()));
        return platform::SmallFileRead::Read;
    }
    platform::FileWrite ReplaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) override {
        const auto failing = failingWrites.find(path);
        // A failing write leaves contents as it was, like a replacement that never took place, and
        // hands back the reason the test chose.
        if (failing != failingWrites.end()) return {false, failing->second};
        contents[path] = bytes;
        return {true, ""};
    }
    std::string ResolveCase(const std::string& path) override { return path; }
    std::string Environment(const std::string& name) override {
        const auto found = environment.find(name);
        return found == environment.end() ? "" : found->second;
    }
    std::string HomeDirectory() override { return home; }
    bool IsWritableDirectory(const std::string& path) override {
        return IsDirectory(path) && readOnly.count(Trim(path)) == 0;
    }
    bool CreateDirectories(const std::string& path) override {
        created.push_back(path);
        // Adds the named folder alone and not its parents. ReplaceWhole does not ask for a folder
        // either, so a write succeeds here without one.
        folders.insert(Trim(path));
        return true;
    }

private:
    // A lone "/" is kept, so the root does not become an empty path.
    static std::string Trim(std::string path) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return path;
    }
};

// The game's own folder: its pictures folder and its sounds.
void MakeOwnFolder(FakeFiles& files, const std::string& folder) {
    files.folders.insert(folder);
    files.folders.insert(folder + "/picture");
    files.files.insert(folder + "/E_1.sts");
}

// The order the rows establish: a portable file beside the executable wins over everything, then
// an absolute XDG_DATA_HOME, then .local/share under the home folder, and with no home the current
// folder. An empty or relative variable counts as unset. Being started from the game's own folder
// changes nothing by itself, and the answer ends in one slash whether or not the variable did.
TEST(DataFoldersTest, PlayerFolder) {
    struct Case {
        const char* what;
        bool currentIsOwn;
        bool portable;            // a file named portable beside the executable
        const char* xdgDataHome;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"started from the game's own folder", true, false, "/data", "/home/ann", "/data/tessaloon/"},
        {"own folder, variable unset", true, false, nullptr, "/home/ann", "/home/ann/.local/share/tessaloon/"},
        {"another folder, variable set", false, false, "/data/", "/home/ann", "/data/tessaloon/"},
        {"another folder, variable unset", false, false, nullptr, "/home/ann", "/home/ann/.local/share/tessaloon/"},
        {"another folder, variable empty", false, false, "", "/home/ann", "/home/ann/.local/share/tessaloon/"},
        {"another folder, variable relative", false, false, "data", "/home/ann", "/home/ann/.local/share/tessaloon/"},
        {"another folder, no home at all", false, false, nullptr, "", "/home/ann/game/"},
        {"portable, started elsewhere", false, true, "/data", "/home/ann", "/opt/tessaloon/games/"},
        {"portable, started from its folder", true, true, nullptr, "/home/ann", "/opt/tessaloon/games/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFiles files;
        // Spelled without the trailing slash that the executable's folder has, though both name
        // the same place.
        if (c.currentIsOwn) files.current = "/opt/tessaloon/games";
        MakeOwnFolder(files, "/opt/tessaloon/games");
        files.folders.insert(files.current);
        if (c.portable) files.files.insert("/opt/tessaloon/games/portable");
        if (c.xdgDataHome) files.environment["XDG_DATA_HOME"] = c.xdgDataHome;
        files.home = c.home;
        EXPECT_EQ(DataFolders(files).PlayerFolder(), c.expected);
        EXPECT_TRUE(files.created.empty()) << "naming the folder creates nothing";
    }
}

// Folder /a has just the sound, /b just the pictures folder. Folder /c has a different sound and a
// plain file called picture, and neither of these is enough.
TEST(DataFoldersTest, EitherPicturesOrTheFirstSoundMakeAFolderTheGamesOwn) {
    FakeFiles files;
    files.folders = {"/a", "/b", "/b/picture", "/c"};
    files.files = {"/a/E_1.sts", "/c/Opng.sts", "/c/picture"};
    const DataFolders folders(files);
    EXPECT_TRUE(folders.HoldsGameData("/a/"));
    EXPECT_TRUE(folders.HoldsGameData("/b/"));
    EXPECT_FALSE(folders.HoldsGameData("/c/")) << "a file named picture is not the pictures folder";
}

// Saves and the button file an earlier version kept beside the game, or in the game's folder it
// was started from, are copied into the player's folder when it lacks them, and left in place.
TEST(DataFoldersTest, FilesAnEarlierVersionLeftAreCopiedIntoThePlayersFolder) {
    using Bytes = std::vector<std::uint8_t>;
    // The two saves differ in their first number alone, 5 against 9, so the bytes found afterwards
    // tell which of two files was copied.
    const Bytes save = Ints({5, 1, 0, 0, 11, 5, 6, 0});
    const Bytes other = Ints({9, 1, 0, 0, 11, 5, 6, 0});
    const Bytes buttons = Ints({0, 1, 3, 4});
    const std::string game = "/opt/tessaloon/games/";
    const std::string here = "/home/ann/game/";
    const std::string player = "/data/tessaloon/";
    const auto copied = [&](const std::string& from, const std::string& name) {
        return "tessaloon: copied " + from + name + " to " + player + name +
               ", where the player's files are kept now; the old one is left as it was";
    };
    const auto notCopied = [&](const std::string& from, const std::string& name, const std::string& why) {
        return "tessaloon: " + from + name + " is not copied to " + player + name + ": " + why;
    };
    struct Case {
        const char* what;
        bool startedInGameFolder;  // the current folder holds the game's data
        std::map<std::string, Bytes> before;
        std::set<std::string> unreadable;
        std::map<std::string, std::string> failingWrites;
        std::map<std::string, Bytes> expected;  // what the player's folder holds afterwards
        // Compared as a whole list, so the order of the messages counts too: the button file is
        // named before the saves.
        std::vector<std::string> said;
    };
    // A file the player already has is neither replaced nor mentioned. Of two earlier copies the
    // one in the folder the game was started from wins, provided that folder holds the game's
    // data. With a portable file nothing is copied, because the player's folder is then the game's
    // folder itself. A copy that fails leaves no file behind in the player's folder and gives one
    // message with the reason.
    const Case cases[] = {
        {"beside the executable", false, {{game + "ussvfl1.msr", save}, {game + "ipt.ipt", buttons}}, {}, {},
         {{player + "ipt.ipt", buttons}, {player + "ussvfl1.msr", save}},
         {copied(game, "ipt.ipt"), copied(game, "ussvfl1.msr")}},
        {"already in the player's folder", false, {{game + "ussvfl1.msr", save}, {player + "ussvfl1.msr", other}}, {}, {},
         {{player + "ussvfl1.msr", other}}, {}},
        {"the game's folder it was started from comes first", true,
         {{here + "ussvfl0.msr", save}, {game + "ussvfl0.msr", other}}, {}, {}, {{player + "ussvfl0.msr", save}},
         {copied(here, "ussvfl0.msr")}},
        {"a current folder without the game's data is not looked in", false, {{here + "ussvfl0.msr", save}}, {}, {},
         {}, {}},
        {"portable", false, {{game + "portable", {}}, {game + "ussvfl0.msr", save}}, {}, {}, {}, {}},
        {"an earlier file that cannot be read", false, {{game + "ussvfl2.msr", save}}, {game + "ussvfl2.msr"}, {}, {},
         {notCopied(game, "ussvfl2.msr", "it cannot be read")}},
        {"an earlier file longer than any the game writes", false, {{game + "ipt.ipt", Bytes(17, 0)}}, {}, {}, {},
         {notCopied(game, "ipt.ipt", "it is longer than any the game writes")}},
        {"a copy that cannot be written", false, {{game + "ussvfl0.msr", save}}, {},
         {{player + "ussvfl0.msr", "No space left on device"}}, {},
         {notCopied(game, "ussvfl0.msr", "No space left on device")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFiles files;
        files.environment["XDG_DATA_HOME"] = "/data";
        MakeOwnFolder(files, "/opt/tessaloon/games");
        // Makes the current folder count as one with the game's data; otherwise it exists but is
        // passed over.
        if (c.startedInGameFolder) MakeOwnFolder(files, files.current);
        files.folders.insert(files.current);
        files.contents = c.before;
        files.unreadable = c.unreadable;
        files.failingWrites = c.failingWrites;
        // The messages are returned and not printed, so they can be compared directly.
        const std::vector<std::string> said = CopyEarlierPlayerFiles(files);
        EXPECT_EQ(said, c.said);
        std::map<std::string, Bytes> inPlayersFolder, elsewhere;
        // The conditional yields one of the two maps itself, not a copy, so the entry lands in the
        // map chosen by the path's prefix.
        for (const auto& [path, bytes] : files.contents)
            (path.starts_with(player) ? inPlayersFolder : elsewhere)[path] = bytes;
        EXPECT_EQ(inPlayersFolder, c.expected);
        // What stood outside the player's folder before must equal what stands there now, which
        // catches a changed or deleted file as well as a stray new one.
        std::map<std::string, Bytes> untouched;
        for (const auto& [path, bytes] : c.before)
            if (!path.starts_with(player)) untouched[path] = bytes;
        EXPECT_EQ(elsewhere, untouched) << "the earlier files are left as they were, and nothing else is written";
    }
}

// The last folder of the executable's path is replaced by share/ and the game's name: /usr/games/
// gives /usr/share/. A missing trailing slash makes no difference, and a folder directly under the
// root works too.
TEST(DataFoldersTest, InstalledDataSitsBesideTheExecutablesFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/games/", "/usr/share/tessaloon/"},
        {"/usr/games", "/usr/share/tessaloon/"},
        {"/tmp/p/bin/", "/tmp/p/share/tessaloon/"},
        {"/games/", "/share/tessaloon/"},
    };
    for (const auto& [executable, expected] : cases) {
        FakeFiles files;
        files.executable = executable;
        EXPECT_EQ(DataFolders(files).InstalledDataFolder(), expected) << executable;
    }
}

// The choice is made for each picture by whether the file exists. When it is in neither place the
// path beside the executable is returned, so the caller always gets a full path to try or to name.
TEST(PathsTest, PicturesBesideTheExecutableFirstThenTheInstalledData) {
    struct Case {
        const char* what;
        std::set<std::string> files;
        const char* expected;
    };
    const Case cases[] = {
        {"both", {"/opt/tessaloon/games/picture/title.spp", "/opt/tessaloon/share/tessaloon/picture/title.spp"},
         "/opt/tessaloon/games/picture/title.spp"},
        {"installed only", {"/opt/tessaloon/share/tessaloon/picture/title.spp"},
         "/opt/tessaloon/share/tessaloon/picture/title.spp"},
        {"nowhere", {}, "/opt/tessaloon/games/picture/title.spp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFiles files;
        files.files = c.files;
        // Only the file service is set, so the path lookup must manage without any other.
        platform::Platform services;
        services.files = &files;
        EXPECT_EQ(PicturePath(services, "title"), c.expected);
    }
}

// The folders appear in the order given, which is the order of the search.
TEST(PathsTest, MissingFileMessageNamesTheFileAndEveryFolder) {
    EXPECT_EQ(MissingFileMessage("E_1.sts", {"/home/ann/", "/usr/games/", "/usr/share/tessaloon/"}),
              "tessaloon: missing file E_1.sts; looked in: /home/ann/, /usr/games/, /usr/share/tessaloon/");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        // Read before setenv and copied into a string, because changing the variable may
        // invalidate the pointer. The flag tells a variable that was unset from one that was
        // empty, so the destructor can restore either.
        if (const char* old = std::getenv(name)) previous_ = old, hadValue_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (hadValue_) {
            setenv(name_, previous_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Held as a pointer and used again in the destructor, so the name must outlive this object; a
    // string literal does.
    const char* name_;
    std::string previous_;
    bool hadValue_ = false;
};

// The game installed in one folder and started from another, empty one (or from its own), with a
// data home of its own.
struct InstalledGame {
    // The parameters name sounds to leave out of the installed set and choose which folder becomes
    // the current one.
    explicit InstalledGame(const std::vector<std::string>& skipSounds = {}, bool startedInItsFolder = false)
        : cwd(startedInItsFolder ? installed.Path() : elsewhere.Path()) {
        WriteStartPictures(installed.Path());
        WriteStartSounds(installed.Path(), skipSounds);
        hp.Files().SetExecutableDirectory(installed.Path());
        hp.Window().Create("test", 1024, 768);
    }
    // Declared before xdg and cwd, which take their paths from these folders. Members are
    // destroyed in reverse order, so the current folder and the variable are dealt with while the
    // folders still exist.
    TempDir installed, elsewhere, dataHome;
    ScopedEnvironment xdg{"XDG_DATA_HOME", dataHome.Path()};
    platform::HeadlessPlatform hp;
    ScopedCurrentDir cwd;
};

// The real files, with the button file's read and write as the test says.
class ButtonFileFiles : public platform::PosixFiles {
public:
    std::optional<platform::SmallFileRead> read;  // unset: the real file is read
    platform::FileWrite write{true, ""};          // how a write of it ends; a success writes it
    // Counts attempts, failed ones included.
    int writes = 0;

    platform::SmallFileRead ReadSmallFile(const std::string& path, std::size_t limit,
                                          std::vector<std::uint8_t>& bytes) override {
        // A result set by the test replaces the read whether or not the file is on disk; other
        // files go to the real reader.
        if (!IsButtonFile(path) || !read) return PosixFiles::ReadSmallFile(path, limit, bytes);
        bytes.clear();
        return *read;
    }
    platform::FileWrite ReplaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) override {
        if (!IsButtonFile(path)) return PosixFiles::ReplaceWhole(path, bytes);
        ++writes;
        // A failure returns before the real write, so a file already on disk keeps its bytes.
        return write.ok ? PosixFiles::ReplaceWhole(path, bytes) : write;
    }

private:
    // Matches by name in whatever folder, so the player's copy and one beside the executable are
    // both covered.
    static bool IsButtonFile(const std::string& path) { return path.ends_with("/ipt.ipt"); }
};

// Presses Esc on the title's first frame, which ends the game.
class EscAtOnce : public FrameObserver {
public:
    explicit EscAtOnce(platform::HeadlessPlatform& hp) : hp_(hp) {}
    bool BeforeFrame(GameApp&, int) override {
        hp_.Keyboard().SetKey(platform::key::Escape, true);
        return true;
    }
    // A bound on the run: should Esc fail to end the game, the observer answers false from frame
    // 100 on instead of letting it go on for ever.
    bool AfterFrame(GameApp&, int frame) override { return frame < 100; }

private:
    platform::HeadlessPlatform& hp_;
};

// Covers a whole session from an unrelated folder: the sounds are found, a save goes to slot 2 and
// the changed button is stored, all without a file appearing in the current folder.
TEST(InstalledGameTest, StartedElsewhereItFindsItsDataAndKeepsThePlayersFilesInThePlayersFolder) {
    InstalledGame game;
    {
        GameApp app(game.hp.Services());
        EXPECT_TRUE(app.ready) << "sounds beside the executable, found from another folder";
        // Not saved by a call here: it reaches the disk when the app is destroyed at the end of
        // this block.
        app.input.cancelButton = 7;
        app.profile->stars = 321;
        EXPECT_TRUE(app.Saves().Write(2, *app.profile, app.Instruments(), app.PictureBooks()).ok);
        EXPECT_TRUE(app.Saves().Exists(2));
    }
    const auto bytes = ReadBytes(game.dataHome.File("tessaloon/ipt.ipt"));
    // Four numbers of four bytes each, low byte first. The cancel button is the fourth, so its 7
    // is found at byte 12.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[12], 7);
    // The first number of a save is the star count, here the 321 set above.
    EXPECT_EQ(ReadBytes(game.dataHome.File("tessaloon/ussvfl2.msr")), Ints({321, 1, 0, 0, 11, 5, 6, 0}));
    EXPECT_TRUE(std::filesystem::is_empty(game.elsewhere.Path())) << "nothing is left in the folder it started from";
}

// A refused button file is named once on standard error, however many title scenes read it.
TEST(InstalledGameTest, ARefusedButtonFileIsNamedOnceAndTheDefaultsTaken) {
    InstalledGame game;
    std::filesystem::create_directories(game.dataHome.File("tessaloon"));
    // Sixteen bytes is the right length, so the file is refused for its contents: four equal
    // numbers give several actions the same button.
    ASSERT_TRUE(WriteBytes(game.dataHome.File("tessaloon/ipt.ipt"), std::vector<std::uint8_t>(16, 0)));
    testing::internal::CaptureStderr();
    {
        GameApp app(game.hp.Services());
        // A value that is not the default, so the 3 expected below can only come from the defaults
        // being taken.
        app.input.okButton = 9;
        app.LoadButtonFile();
        app.LoadButtonFile();
        EXPECT_EQ(app.input.okButton, 3);
        EXPECT_EQ(app.input.cancelButton, 4);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string line = "tessaloon: the button file " + game.dataHome.File("tessaloon/ipt.ipt") +
                             " is not used (two actions share one button); the default buttons are taken\n";
    const std::size_t first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    // Looks on from the end of the first message, so a second one in other words would be found
    // too.
    EXPECT_EQ(said.find("button file", first + line.size()), std::string::npos) << "said once: " << said;
}

// Started from its own folder (as scripts/run.sh starts it from the build folder) the game still
// keeps the player's files in the player's folder. What an earlier version left in its folder is
// copied there at the first start only, and stays where it was.
TEST(InstalledGameTest, StartedFromItsOwnFolderItCopiesTheEarlierFilesOnceAndKeepsToThePlayersFolder) {
    InstalledGame game({}, true);
    const auto oldButtons = Ints({2, 1, 3, 4});
    const auto oldSave = Ints({77, 1, 0, 0, 11, 5, 6, 0});
    ASSERT_TRUE(WriteBytes(game.installed.File("ipt.ipt"), oldButtons));
    ASSERT_TRUE(WriteBytes(game.installed.File("ussvfl1.msr"), oldSave));
    const std::string player = game.dataHome.File("tessaloon/");
    // The capture begins before the app is built, so that messages from its start are included.
    testing::internal::CaptureStderr();
    {
        GameApp app(game.hp.Services());
        app.LoadButtonFile();
        EXPECT_EQ(app.input.performanceButton, 2) << "the copied button file is the one read";
        EXPECT_EQ(app.Saves().Read(1, *app.profile, app.Instruments(), app.PictureBooks()), SaveRead::Loaded);
        EXPECT_EQ(app.profile->stars, 77);
        // From here the player's files differ from the earlier ones: cancel is 7 instead of 4 and
        // the stars are 5 instead of 77. The checks below can thus tell which folder was written.
        app.input.cancelButton = 7;
        app.profile->stars = 5;
        EXPECT_TRUE(app.Saves().Write(1, *app.profile, app.Instruments(), app.PictureBooks()).ok);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    for (const char* name : {"ipt.ipt", "ussvfl1.msr"}) {
        EXPECT_NE(said.find("tessaloon: copied " + game.installed.File(name) + " to " + player + name + ", "),
                  std::string::npos)
            << said;
    }
    EXPECT_EQ(ReadBytes(game.installed.File("ipt.ipt")), oldButtons) << "the game's folder is left as it was";
    EXPECT_EQ(ReadBytes(game.installed.File("ussvfl1.msr")), oldSave);
    EXPECT_EQ(ReadBytes(player + "ipt.ipt"), Ints({2, 1, 3, 7}));
    EXPECT_EQ(ReadBytes(player + "ussvfl1.msr"), Ints({5, 1, 0, 0, 11, 5, 6, 0}));

    // The second start has both the earlier files and the player's own in place. A repeated copy
    // would bring back the 77 stars, so the 5 still there shows that none was made.
    testing::internal::CaptureStderr();
    { GameApp again(game.hp.Services()); }
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("copied"), std::string::npos) << "said at the first start only";
    EXPECT_EQ(ReadBytes(player + "ussvfl1.msr"), Ints({5, 1, 0, 0, 11, 5, 6, 0})) << "never copied over again";
}

// A button file the game could not read whole is named once, the defaults are taken, and it is
// never written over; one read whole but refused for what it holds is replaced at exit.
TEST(InstalledGameTest, AButtonFileNotReadWholeIsNamedOnceAndNeverWrittenOver) {
    struct Case {
        const char* what;
        // Unset: the file is really read from the disk as onDisk left it.
        std::optional<platform::SmallFileRead> read;
        std::vector<std::uint8_t> onDisk;  // empty: no file
        // Whether leaving the app writes the button file.
        bool written;
        const char* named;  // nullptr: nothing said
    };
    // The dividing line is whether the contents were known. A file that failed to read, is not a
    // regular file or has 20 bytes instead of 16 may hold something worth keeping, so it is left
    // alone. One of the right length with unusable buttons, or none at all, gives way to a new
    // file.
    const Case cases[] = {
        {"cannot be read", platform::SmallFileRead::Failed, {}, false, "cannot be read whole (it cannot be read)"},
        {"not a regular file", platform::SmallFileRead::NotRegularFile, {}, false,
         "cannot be read whole (it is not a regular file)"},
        {"longer than a button file", std::nullopt, Ints({0, 1, 3, 4, 5}), false,
         "cannot be read whole (it is longer than 16 bytes)"},
        {"refused for what it holds", std::nullopt, std::vector<std::uint8_t>(16, 0), true,
         "is not used (two actions share one button)"},
        {"missing", std::nullopt, {}, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstalledGame game;
        const std::string path = game.dataHome.File("tessaloon/ipt.ipt");
        if (!c.onDisk.empty()) {
            std::filesystem::create_directories(game.dataHome.File("tessaloon"));
            ASSERT_TRUE(WriteBytes(path, c.onDisk));
        }
        ButtonFileFiles files;
        // This object replaces the platform's own file service, so it has to be told the
        // executable's folder again.
        files.SetExecutableDirectory(game.installed.Path());
        files.read = c.read;
        platform::Platform services = game.hp.Services();
        services.files = &files;
        testing::internal::CaptureStderr();
        {
            GameApp app(services);
            // A forced read result stands for a file that is there even though none is on disk.
            // Only the missing row starts from the app's own buttons, without the 9 that a refused
            // file must replace.
            const bool fileThere = c.read || !c.onDisk.empty();
            if (fileThere) app.input.okButton = 9;
            app.LoadButtonFile();
            EXPECT_EQ(app.input.okButton, 3) << "the defaults are taken";
            app.input.okButton = 9;  // an F3 change
            // The second read gives the game a chance to repeat its message; the search further
            // down expects to find it once.
            app.LoadButtonFile();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        // The app is gone by now, so its write at exit has been counted.
        EXPECT_EQ(files.writes, c.written ? 1 : 0);
        if (!c.written && !c.onDisk.empty()) {
            EXPECT_EQ(ReadBytes(path), c.onDisk);
        }
        if (!c.named) {
            EXPECT_EQ(said.find("button file"), std::string::npos) << said;
            continue;
        }
        const std::size_t first = said.find("tessaloon: the button file " + path + " " + c.named);
        EXPECT_NE(first, std::string::npos) << said;
        EXPECT_EQ(said.find("tessaloon: the button file", first + 1), std::string::npos) << "named once: " << said;
        // The hint must appear exactly when the file is not written: a player who changes buttons
        // then has to know they will be lost at exit.
        EXPECT_EQ(said.find("F3 changes hold for this run only") != std::string::npos, !c.written) << said;
    }
}

// A button file that cannot be written at exit is named with the system's reason; the old one
// stays and the game still ends with status 0.
TEST(InstalledGameTest, AButtonFileThatCannotBeWrittenAtExitIsSaid) {
    // The two rounds differ in whether there is a file to keep, which decides the end of the
    // message.
    for (const bool oldFile : {true, false}) {
        SCOPED_TRACE(oldFile ? "an old file" : "no old file");
        InstalledGame game;
        const std::string path = game.dataHome.File("tessaloon/ipt.ipt");
        const std::vector<std::uint8_t> old = Ints({2, 1, 3, 4});
        if (oldFile) {
            std::filesystem::create_directories(game.dataHome.File("tessaloon"));
            ASSERT_TRUE(WriteBytes(path, old));
        }
        ButtonFileFiles files;
        files.SetExecutableDirectory(game.installed.Path());
        files.write = {false, "No space left on device"};
        // The keyboard still comes from the headless platform, so the key pressed by the observer
        // reaches the game although the file service is exchanged.
        platform::Platform services = game.hp.Services();
        services.files = &files;
        EscAtOnce esc(game.hp);
        RunOptions options;
        options.observer = &esc;
        testing::internal::CaptureStderr();
        const RunOutcome outcome = RunGame(services, options);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(outcome.failed);
        EXPECT_EQ(outcome.exitCode, 0);
        // One attempt and no retry, and the failure does not turn into a failed run or another
        // exit code.
        EXPECT_EQ(files.writes, 1);
        const std::string line = "tessaloon: " + path + ": cannot be written (No space left on device)" +
                                 (oldFile ? "; the old file is kept\n" : "\n");
        EXPECT_NE(said.find(line), std::string::npos) << said;
        if (oldFile) {
            EXPECT_EQ(ReadBytes(path), old);
        }
    }
}

TEST(InstalledGameTest, AMissingSoundNamesItselfAndEveryFolderSearched) {
    // Leaves this one sound out of the installed set; the others are written, so a message about
    // them would be wrong.
    InstalledGame game({"Note2"});
    testing::internal::CaptureStderr();
    {
        GameApp app(game.hp.Services());
        EXPECT_FALSE(app.ready);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // The folder the game was started from comes first, then the executable's. The trailing comma
    // shows that at least one more folder follows, which the test leaves unnamed.
    EXPECT_NE(said.find("missing file Note2.sts; looked in: " + game.elsewhere.Path() + "/, " + game.installed.Path() + "/, "),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("E_1.sts"), std::string::npos) << "only the missing file is named";
}

}  // namespace
