#include "platform/posix_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A folder holding Picture/Title.SPP and ReadMe.txt, removed afterwards.
class ResolveCaseTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("tess_files_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Picture");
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
    const fs::path previous = fs::current_path();
    fs::current_path(root_);
    const std::string resolved = files_.ResolveCase("picture\\title.spp");
    const std::string current = files_.CurrentDirectory();
    fs::current_path(previous);
    EXPECT_EQ(resolved, "Picture/Title.SPP");
    EXPECT_EQ(fs::path(current), fs::canonical(root_));
}

TEST(ExecutableDirectoryTest, EndsInSeparatorAndCanBeOverridden) {
    PosixFiles files;
    const std::string real = files.ExecutableDirectory();
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.back(), '/');
    EXPECT_TRUE(files.IsDirectory(real));

    files.SetExecutableDirectory("/tmp/game");
    EXPECT_EQ(files.ExecutableDirectory(), "/tmp/game/");
    files.SetExecutableDirectory("");
    EXPECT_EQ(files.ExecutableDirectory(), real);
}

TEST_F(ResolveCaseTest, CreateDirectoriesMakesEveryMissingParent) {
    ASSERT_TRUE(files_.CreateDirectories(Root() + "/a/b/c/"));
    EXPECT_TRUE(fs::is_directory(root_ / "a" / "b" / "c"));
    EXPECT_TRUE(files_.CreateDirectories(Root() + "/a/b")) << "an existing folder is fine";
    EXPECT_FALSE(files_.CreateDirectories(Root() + "/ReadMe.txt/x")) << "a file stands in the way";
    EXPECT_FALSE(files_.CreateDirectories(Root() + "/ReadMe.txt"));
}

TEST_F(ResolveCaseTest, WritableOnlyForFoldersThatTakeNewFiles) {
    fs::create_directories(root_ / "locked");
    fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = geteuid() == 0;  // the superuser writes anywhere
    EXPECT_TRUE(files_.IsWritableDirectory(Root()));
    EXPECT_EQ(files_.IsWritableDirectory(Root() + "/locked"), root);
    EXPECT_FALSE(files_.IsWritableDirectory(Root() + "/ReadMe.txt"));
    EXPECT_FALSE(files_.IsWritableDirectory(Root() + "/none"));
    fs::permissions(root_ / "locked", fs::perms::owner_all);
}

}  // namespace
}  // namespace platform
