#include "app_fixture.h"

namespace testing_support {

AppFixture::AppFixture(const std::vector<std::string>& skipPictures) {
    hp.Files().SetExecutableDirectory(dir.Path());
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
