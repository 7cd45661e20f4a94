#pragma once
#include <memory>

#include "app/game_app.h"
#include "platform/headless/headless_platform.h"
#include "test_support.h"

namespace testing_support {

// A GameApp on the headless platform over a folder holding the start pictures; the folder is
// also the current one, and a portable game's, so the button file and the saves go there.
class AppFixture {
public:
    explicit AppFixture(const std::vector<std::string>& skipPictures = {});
    ~AppFixture();

    // Runs one frame with exactly these keys held.
    FrameResult Frame(std::initializer_list<int> keys = {});

    TempDir dir;
    platform::HeadlessPlatform hp;
    ScopedCurrentDir cwd{dir.Path()};
    std::unique_ptr<GameApp> app;
};

}  // namespace testing_support
