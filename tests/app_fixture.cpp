#include "app_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testing_support {

namespace {

// A game started in a test without a folder of its own keeps the player's files under a data
// home of this run, never in the home of whoever runs the tests.
class TestDataHome : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<TempDir>();
        setenv("XDG_DATA_HOME", home_->Path().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        home_.reset();
    }

private:
    std::unique_ptr<TempDir> home_;
};

[[maybe_unused]] ::testing::Environment* const kTestDataHome = ::testing::AddGlobalTestEnvironment(new TestDataHome);

}  // namespace

AppFixture::AppFixture(const std::vector<std::string>& skipPictures) {
    hp.Files().SetExecutableDirectory(dir.Path());
    WriteBytes(dir.File("portable"), {});
    WriteStartPictures(dir.Path(), skipPictures);
    WriteStartSounds(dir.Path());
    hp.Window().Create("test", 1024, 768);
    app = std::make_unique<GameApp>(hp.Services());
}

AppFixture::~AppFixture() {
    app.reset();
}

FrameResult AppFixture::Frame(std::initializer_list<int> keys) {
    hp.Keyboard().ReleaseAll();
    for (int key : keys) hp.Keyboard().SetKey(key, true);
    return app->RunFrame();
}

}  // namespace testing_support
