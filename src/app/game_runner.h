#pragma once
#include <string>

#include "app/settings.h"
#include "platform/platform.h"

class GameApp;
class SettingsStore;

// Watches the frames of a run: the replay runner feeds its input script and takes its
// snapshots here.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    // Before frame n (1 is the first) of the game runs; false closes the window instead.
    virtual bool BeforeFrame(GameApp& app, int frame) = 0;
    // After frame n ran; false ends the run here.
    virtual bool AfterFrame(GameApp& app, int frame) = 0;
};

struct RunOptions {
    bool seeded = false;  // seed the game's generator with seed instead of the wall clock
    unsigned seed = 0;
    FrameObserver* observer = nullptr;
    // At the end of each scene, one line of its frame figures on standard error (--frame-stats).
    bool frameStats = false;
    // Each read of a streamed sound, one line on standard output (--trace).
    bool traceStreams = false;
    // The settings file's values with the command line's choices over them.
    Settings settings;
    // Where the settings changed during the run are written; none: they hold for the run only.
    SettingsStore* settingsStore = nullptr;
    // Where the player's files are kept (ending in a separator); empty: the player's folder.
    std::string playerFolder;
};

struct RunOutcome {
    int exitCode = 0;
    bool failed = false;    // the game ended with an error message
    std::string errorText;  // UTF-8
    int frames = 0;
};

// The whole program on the given platform: window, GameApp, the frame loop, the closing message.
RunOutcome RunGame(const platform::Platform& platform, const RunOptions& options);
