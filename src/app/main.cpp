// The game's entry point: the SDL platform, the window icon, and the whole run.
#include <cstdio>

#include "app/game_runner.h"
#include "platform/image_codec.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/window.h"
#include "window_icon.h"

int main(int argc, char* argv[]) {
    platform::SdlPlatform sdl;
    // Shown nowhere, the game would run unseen until killed.
    if (sdl.RefusesDisplay()) return 1;
    const platform::Platform services = sdl.Services();
    if (services.window) {
        platform::Image icon;
        icon.width = icon.height = kWindowIconSize;
        icon.rgba.assign(kWindowIcon, kWindowIcon + sizeof kWindowIcon);
        services.window->SetIcon(icon);
    }
    const RunOutcome outcome = RunGame(services, OptionsFromArguments(argc, argv));
    if (outcome.failed) std::fprintf(stderr, "tessaloon: %s\n", outcome.errorText.c_str());
    return outcome.failed ? 1 : outcome.exitCode;
}
