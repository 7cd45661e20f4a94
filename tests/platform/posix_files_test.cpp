/*
 * Runs PosixFiles against real folders under the temporary directory, covering case-blind lookup,
 * folder queries and whole-file replacement. The fixture builds a fresh tree before each of its
 * tests and removes it afterwards, so tests may add, lock or replace files freely. Results are
 * compared with what std::filesystem and plain streams see on disk, not with what PosixFiles
 * reports about itself. The last test sets two writers and a reader on one file to show that a
 * replacement appears whole or not at all.
 */
#include "platform/posix_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A folder holding Picture/Title.SPP and ReadMe.txt, removed afterwards.
class ResolveCaseTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so different tests of this fixture do not
        // meet in one folder when they run in parallel processes.
        root_ = fs::temp_directory_path() /
                ("tess_files_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since several tests compare the
        // folder's full contents.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Picture");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test looks at it.
        std::ofstream(root_ / "Picture" / "Title.SPP") << "x";
        std::ofstream(root_ / "ReadMe.txt") << "x";
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string Root() const { return root_.string(); }

    fs::path root_;
    PosixFiles files_;
};

TEST_F(ResolveCaseTest, FindsNamesWhateverTheirCase) {
    struct Case {
        std::string asked;
        std::string expected;
    };
    // Backslashes count as separators and come back as slashes, and a trailing separator is kept.
    // Once a component is missing, as with "/nothing/title.spp", the rest is returned as asked.
    const Case cases[] = {
        {"/Picture/Title.SPP", "/Picture/Title.SPP"},
        {"/picture/title.spp", "/Picture/Title.SPP"},
        {"\\PICTURE\\title.Spp", "/Picture/Title.SPP"},
        {"/readme.TXT", "/ReadMe.txt"},
        {"/picture/", "/Picture/"},
        // Existing components are resolved, the missing rest keeps its spelling.
        {"/picture/New.png", "/Picture/New.png"},
        {"/nothing/title.spp", "/nothing/title.spp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files_.ResolveCase(Root() + c.asked), Root() + c.expected) << c.asked;
    }
}

TEST_F(ResolveCaseTest, ExistenceIgnoresCase) {
    EXPECT_TRUE(files_.Exists(Root() + "/PICTURE/TITLE.SPP"));
    EXPECT_TRUE(files_.IsDirectory(Root() + "\\picture"));
    EXPECT_FALSE(files_.IsDirectory(Root() + "/readme.txt"));
    EXPECT_FALSE(files_.Exists(Root() + "/picture/other.spp"));
}

TEST_F(ResolveCaseTest, RelativePathsResolveFromTheCurrentDirectory) {
    // The current directory belongs to the whole process, so it is put back before anything is
    // checked and later tests start where they expect.
    const fs::path previous = fs::current_path();
    fs::current_path(root_);
    const std::string resolved = files_.ResolveCase("picture\\title.spp");
    const std::string current = files_.CurrentDirectory();
    fs::current_path(previous);
    // A relative request stays relative: just the case and the separator change.
    EXPECT_EQ(resolved, "Picture/Title.SPP");
    // The temporary directory may be reached through a symbolic link, while the reported directory
    // has links resolved; canonical puts the expected path in the same form.
    EXPECT_EQ(fs::path(current), fs::canonical(root_));
}

TEST(ExecutableDirectoryTest, EndsInSeparatorAndCanBeOverridden) {
    PosixFiles files;
    const std::string real = files.ExecutableDirectory();
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), '/');
    EXPECT_TRUE(files.IsDirectory(real));

    // Given without a final slash, the override must gain one, since callers append file names
    // directly.
    files.SetExecutableDirectory("/tmp/game");
    EXPECT_EQ(files.ExecutableDirectory(), "/tmp/game/");
    // An empty string drops the override, and the real directory found earlier comes back.
    files.SetExecutableDirectory("");
    EXPECT_EQ(files.ExecutableDirectory(), real);
}

TEST_F(ResolveCaseTest, CreateDirectoriesMakesEveryMissingParent) {
    ASSERT_TRUE(files_.CreateDirectories(Root() + "/a/b/c/"));
    EXPECT_TRUE(fs::is_directory(root_ / "a" / "b" / "c"));
    EXPECT_TRUE(files_.CreateDirectories(Root() + "/a/b")) << "an existing folder is fine";
    EXPECT_FALSE(files_.CreateDirectories(Root() + "/ReadMe.txt/x")) << "a file stands in the way";
    // The path exists, but as a file; mere existence must not count as success.
    EXPECT_FALSE(files_.CreateDirectories(Root() + "/ReadMe.txt"));
}

TEST_F(ResolveCaseTest, WritableOnlyForFoldersThatTakeNewFiles) {
    fs::create_directories(root_ / "locked");
    // Read and search rights without write: the folder can be entered and listed, but no file can
    // be created in it.
    fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = geteuid() == 0;  // the superuser writes anywhere
    EXPECT_TRUE(files_.IsWritableDirectory(Root()));
    EXPECT_EQ(files_.IsWritableDirectory(Root() + "/locked"), root);
    EXPECT_FALSE(files_.IsWritableDirectory(Root() + "/ReadMe.txt"));
    EXPECT_FALSE(files_.IsWritableDirectory(Root() + "/none"));
    fs::permissions(root_ / "locked", fs::perms::owner_all);
}


// Reads in binary so that bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which the comparisons treat as wrong contents.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Nothing but the named files is left in the folder: no temporary file stays behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ResolveCaseTest, ReplaceWholeKeepsTheModeAndLeavesNothingBeside) {
    std::ofstream(root_ / "slot") << "old";
    // Owner-only rights are narrower than a new file usually gets, so a replacement that did not
    // carry over the old mode would show.
    fs::permissions(root_ / "slot", fs::perms::owner_read | fs::perms::owner_write);
    const FileWrite write = files_.ReplaceWhole(Root() + "/slot", Bytes("new"));
    ASSERT_TRUE(write.ok) << write.reason;
    EXPECT_EQ(ReadAll(root_ / "slot"), "new");
    EXPECT_EQ(fs::status(root_ / "slot").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(root_), (std::vector<std::string>{"Picture", "ReadMe.txt", "slot"}));
}

TEST_F(ResolveCaseTest, ReplaceWholeWritesThroughSymbolicLinks) {
    fs::create_directories(root_ / "dotfiles");
    std::ofstream(root_ / "dotfiles" / "settings.ini") << "old";
    struct Case {
        std::string what;
        fs::path link;
        fs::path pointsTo;  // as written in the link
        fs::path file;      // the file that must hold the new bytes
    };
    // The order matters: "chain.ini" points to "rel.ini", which the case before it creates.
    // Relative targets count from the folder of the link, not from the current directory. The
    // dangling link names a file that does not exist yet, so the write has to create it there.
    const Case cases[] = {
        {"absolute", root_ / "abs.ini", root_ / "dotfiles" / "settings.ini", root_ / "dotfiles" / "settings.ini"},
        {"relative", root_ / "rel.ini", "dotfiles/settings.ini", root_ / "dotfiles" / "settings.ini"},
        {"a link to a link", root_ / "chain.ini", "rel.ini", root_ / "dotfiles" / "settings.ini"},
        {"dangling", root_ / "dangling.ini", "dotfiles/new.ini", root_ / "dotfiles" / "new.ini"},
    };
    for (const Case& c : cases) {
        fs::create_symlink(c.pointsTo, c.link);
        // Each case writes its own name, so the contents prove that this write arrived and not one
        // from an earlier case sharing the target.
        const FileWrite write = files_.ReplaceWhole(c.link.string(), Bytes(c.what));
        ASSERT_TRUE(write.ok) << c.what << ": " << write.reason;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.what << ": the link is still a link";
        EXPECT_EQ(ReadAll(c.file), c.what) << c.what;
    }
}

TEST_F(ResolveCaseTest, AFailedReplaceSaysWhyAndKeepsTheOldFile) {
    fs::create_directories(root_ / "slot.msr");
    // The file inside lets the end of the test show that the folder in the way was neither removed
    // nor emptied.
    std::ofstream(root_ / "slot.msr" / "inside") << "x";
    struct Case {
        std::string what;
        std::string path;
    };
    const Case cases[] = {
        {"a missing folder", Root() + "/none/slot"},
        {"a folder in the file's place", Root() + "/slot.msr"},
    };
    for (const Case& c : cases) {
        const FileWrite write = files_.ReplaceWhole(c.path, Bytes("new"));
        EXPECT_FALSE(write.ok) << c.what;
        EXPECT_FALSE(write.reason.empty()) << c.what;
    }
    EXPECT_EQ(ReadAll(root_ / "slot.msr" / "inside"), "x");
    // The failed attempts must clean up too: no temporary file and no newly made "none" folder may
    // appear.
    EXPECT_EQ(Names(root_), (std::vector<std::string>{"Picture", "ReadMe.txt", "slot.msr"}));
}

TEST_F(ResolveCaseTest, TwoWritersNeverShareATemporaryFile) {
    // Both texts have the same length and one repeated letter each, so a mixture or a partial
    // write equals neither.
    const std::string first(4096, 'a');
    const std::string second(4096, 'b');
    // The slot must exist before the watcher starts; a missing file reads as empty and would count
    // as torn.
    std::ofstream(root_ / "slot") << first;
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    const auto writer = [&](const std::string& text) {
        // Each thread has its own PosixFiles, so the writers cannot be kept apart by state inside
        // a shared object, although they share one process.
        PosixFiles files;
        for (int i = 0; i < 60; ++i) {
            if (!files.ReplaceWhole(Root() + "/slot", Bytes(text)).ok) ++failures;
        }
    };
    std::thread a(writer, first);
    std::thread b(writer, second);
    // A plain int is enough: the watcher alone changes it, and the main thread reads it after
    // joining that thread.
    int torn = 0;
    std::thread watcher([&] {
        while (!done) {
            const std::string seen = ReadAll(root_ / "slot");
            if (seen != first && seen != second) ++torn;
        }
    });
    a.join();
    b.join();
    // Set after both writers have ended, so the watcher keeps reading for as long as replacements
    // are going on.
    done = true;
    watcher.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0) << "the slot held neither save";
    EXPECT_EQ(Names(root_), (std::vector<std::string>{"Picture", "ReadMe.txt", "slot"}));
}

}  // namespace
}  // namespace platform
