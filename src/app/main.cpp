// The game's entry point: the SDL platform, the window icon, and the whole run.
#include <cstdio>
#include <optional>

#include "app/command_line.h"
#include "app/game_runner.h"
#include "app/settings_store.h"
#include "lang/terminal_text.h"
#include "platform/image_codec.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/window.h"
#include "window_icon.h"

// Help, version and refused arguments return before the SDL platform is made, so they need no
// display. After that the status is 1 when there is no display or the run failed, else the run's
// own exit code.
int main(int argc, char* argv[]) {
    const CommandLine line = ParseCommandLine(argc, argv);
    switch (line.action) {
        case CommandLine::Action::Help:
            std::fputs(Usage().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::printf("%s\n", VersionLine().c_str());
            return 0;
        case CommandLine::Action::Refused:
            std::fprintf(stderr, "tessaloon: %s\n%s", line.error.c_str(), Usage().c_str());
            return kUsageExitStatus;
        case CommandLine::Action::Play:
            break;
    }
    platform::SdlPlatform sdl;
    // Shown nowhere, the game would run unseen until killed.
    const std::string refusal = sdl.DisplayRefusal();
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s\n", ForTerminal(refusal).c_str());
        return 1;
    }
    const platform::Platform services = sdl.Services();
    if (services.window) {
        platform::Image icon;
        icon.width = icon.height = kWindowIconSize;
        // sizeof gives the length to copy, so kWindowIcon has to stay an array of single bytes; a
        // pointer would yield the wrong size.
        icon.rgba.assign(kWindowIcon, kWindowIcon + sizeof kWindowIcon);
        services.window->SetIcon(icon);
    }
    RunOptions options;
    options.frameStats = line.frameStats;
    options.traceStreams = line.trace;
    // Outlives the run: the F2 settings write their changes through it.
    std::optional<SettingsStore> store;
    // Without file services the defaults of Settings stand and settingsStore stays null.
    if (services.files) {
        store.emplace(*services.files);
        store->Load();
        for (const std::string& problem : store->Problems()) std::fprintf(stderr, "%s\n", problem.c_str());
        options.settings = store->Values();
        options.settingsStore = &*store;
    }
    // The test asks whether the option was given, not whether it is true, so an explicit windowed
    // choice overrides the file as well. Only the copy in options changes here, not the store.
    if (line.fullScreen) options.settings.fullScreen = *line.fullScreen;
    if (line.language) options.settings.language = line.language;
    // Comes last, so the system is asked only when neither the file nor the command line names a
    // language.
    if (!options.settings.language && services.files) options.settings.language = SystemLanguage(*services.files);
    const RunOutcome outcome = RunGame(services, options);
    if (outcome.failed) std::fprintf(stderr, "tessaloon: %s\n", outcome.errorText.c_str());
    return outcome.failed ? 1 : outcome.exitCode;
}
