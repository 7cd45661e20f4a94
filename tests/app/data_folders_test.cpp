#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data_folders.h"
#include "app/game_app.h"
#include "app/paths.h"
#include "app_fixture.h"
#include "platform/files.h"
#include "progress/player_profile.h"

namespace {

using namespace testing_support;

// A file system described by the test: folders (writable or not), files, environment, home.
class FakeFiles : public platform::Files {
public:
    std::string executable = "/opt/tessaloon/games/";
    std::string current = "/home/ann/game";
    std::set<std::string> folders;
    std::set<std::string> readOnly;
    std::set<std::string> files;
    std::map<std::string, std::string> environment;
    std::string home = "/home/ann";
    std::vector<std::string> created;

    std::string ExecutableDirectory() override { return executable; }
    std::string CurrentDirectory() override { return current; }
    bool IsDirectory(const std::string& path) override { return folders.count(Trim(path)) > 0; }
    bool Exists(const std::string& path) override { return files.count(path) > 0 || IsDirectory(path); }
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
        folders.insert(Trim(path));
        return true;
    }

private:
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

TEST(DataFoldersTest, PlayerFolder) {
    struct Case {
        const char* what;
        bool currentIsOwn;
        bool currentWritable;
        const char* xdgDataHome;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"own folder, writable", true, true, "/data", "/home/ann", "/home/ann/game/"},
        {"own folder, read-only, variable set", true, false, "/data", "/home/ann", "/data/tessaloon/"},
        {"own folder, read-only, variable unset", true, false, nullptr, "/home/ann", "/home/ann/.local/share/tessaloon/"},
        {"another folder, variable set", false, true, "/data/", "/home/ann", "/data/tessaloon/"},
        {"another folder, variable unset", false, true, nullptr, "/home/ann", "/home/ann/.local/share/tessaloon/"},
        {"another folder, variable empty", false, true, "", "/home/ann", "/home/ann/.local/share/tessaloon/"},
        {"another folder, variable relative", false, true, "data", "/home/ann", "/home/ann/.local/share/tessaloon/"},
        {"another folder, no home at all", false, true, nullptr, "", "/home/ann/game/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFiles files;
        if (c.currentIsOwn) {
            MakeOwnFolder(files, files.current);
        } else {
            files.folders.insert(files.current);
        }
        if (!c.currentWritable) files.readOnly.insert(files.current);
        if (c.xdgDataHome) files.environment["XDG_DATA_HOME"] = c.xdgDataHome;
        files.home = c.home;
        EXPECT_EQ(DataFolders(files).PlayerFolder(), c.expected);
        EXPECT_TRUE(files.created.empty()) << "naming the folder creates nothing";
    }
}

TEST(DataFoldersTest, EitherPicturesOrTheFirstSoundMakeAFolderTheGamesOwn) {
    FakeFiles files;
    files.folders = {"/a", "/b", "/b/picture", "/c"};
    files.files = {"/a/E_1.sts", "/c/Opng.sts", "/c/picture"};
    const DataFolders folders(files);
    EXPECT_TRUE(folders.HoldsGameData("/a/"));
    EXPECT_TRUE(folders.HoldsGameData("/b/"));
    EXPECT_FALSE(folders.HoldsGameData("/c/")) << "a file named picture is not the pictures folder";
}

TEST(DataFoldersTest, CreatePlayerFolderMakesItOnlyWhenMissing) {
    FakeFiles files;
    files.folders.insert(files.current);
    files.environment["XDG_DATA_HOME"] = "/data";
    ASSERT_TRUE(DataFolders(files).CreatePlayerFolder());
    EXPECT_EQ(files.created, std::vector<std::string>{"/data/tessaloon/"});
    ASSERT_TRUE(DataFolders(files).CreatePlayerFolder());
    EXPECT_EQ(files.created.size(), 1u) << "an existing folder is left alone";
}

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
        platform::Platform services;
        services.files = &files;
        EXPECT_EQ(PicturePath(services, "title"), c.expected);
    }
}

TEST(PathsTest, MissingFileMessageNamesTheFileAndEveryFolder) {
    EXPECT_EQ(MissingFileMessage("E_1.sts", {"/home/ann/", "/usr/games/", "/usr/share/tessaloon/"}),
              "tessaloon: missing file E_1.sts; looked in: /home/ann/, /usr/games/, /usr/share/tessaloon/");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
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
    const char* name_;
    std::string previous_;
    bool hadValue_ = false;
};

// The game installed in one folder and started from another, empty one, with a data home of its own.
struct InstalledGame {
    explicit InstalledGame(const std::vector<std::string>& skipSounds = {}) {
        WriteStartPictures(installed.Path());
        WriteStartSounds(installed.Path(), skipSounds);
        hp.Files().SetExecutableDirectory(installed.Path());
        hp.Window().Create("test", 1024, 768);
    }
    TempDir installed, elsewhere, dataHome;
    ScopedEnvironment xdg{"XDG_DATA_HOME", dataHome.Path()};
    platform::HeadlessPlatform hp;
    ScopedCurrentDir cwd{elsewhere.Path()};
};

TEST(InstalledGameTest, StartedElsewhereItFindsItsDataAndKeepsThePlayersFilesInThePlayersFolder) {
    InstalledGame game;
    {
        GameApp app(game.hp.Services());
        EXPECT_TRUE(app.ready) << "sounds beside the executable, found from another folder";
        app.input.cancelButton = 7;
        app.profile->stars = 321;
        EXPECT_TRUE(app.Saves().Write(2, *app.profile, app.Instruments(), app.PictureBooks()));
        EXPECT_TRUE(app.Saves().Exists(2));
    }
    const auto bytes = ReadBytes(game.dataHome.File("tessaloon/ipt.ipt"));
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[12], 7);
    EXPECT_EQ(ReadBytes(game.dataHome.File("tessaloon/ussvfl2.msr")), Ints({321, 1, 0, 0, 11, 5, 6, 0}));
    EXPECT_TRUE(std::filesystem::is_empty(game.elsewhere.Path())) << "nothing is left in the folder it started from";
}

// A refused button file is named once on standard error, however many title scenes read it.
TEST(InstalledGameTest, ARefusedButtonFileIsNamedOnceAndTheDefaultsTaken) {
    InstalledGame game;
    std::filesystem::create_directories(game.dataHome.File("tessaloon"));
    ASSERT_TRUE(WriteBytes(game.dataHome.File("tessaloon/ipt.ipt"), std::vector<std::uint8_t>(16, 0)));
    testing::internal::CaptureStderr();
    {
        GameApp app(game.hp.Services());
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
    EXPECT_EQ(said.find("button file", first + line.size()), std::string::npos) << "said once: " << said;
}

TEST(InstalledGameTest, AMissingSoundNamesItselfAndEveryFolderSearched) {
    InstalledGame game({"Note2"});
    testing::internal::CaptureStderr();
    {
        GameApp app(game.hp.Services());
        EXPECT_FALSE(app.ready);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("missing file Note2.sts; looked in: " + game.elsewhere.Path() + "/, " + game.installed.Path() + "/, "),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("E_1.sts"), std::string::npos) << "only the missing file is named";
}

}  // namespace
