// Runs the real game on the headless platform from an input script: end-to-end tests,
// snapshots and soak runs.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "app/game_runner.h"
#include "autoplayer.h"
#include "lang/language.h"
#include "platform/headless/headless_platform.h"
#include "progress/save_file.h"
#include "replay_script.h"
#include "stage/stage_scene.h"
#include "state_line.h"

namespace {

constexpr const char* kAutoplayUsage = "                        [--autoplay] [--highest-area N] [--stall-frames N]\n";

constexpr const char* kUsage =
    "usage: tessaloon-replay [--dir DIR] [--frames N] [--seed N] [--script FILE] [--random SEED]\n"
    "                        [--shot N:FILE.png]... [--state FILE] [--state-every N] [--audio FILE.wav]\n"
    "                        [--load SLOT] [--start area:N | boss:N] [--language ja|en]\n";

// Filled by main from the command line. The observer keeps a reference to it, so it must outlive
// the run.
struct Options {
    std::string dir;
    bool autoplay = false;
    int highestArea = 6;  // the autoplayer chooses no area above this one
    int stallFrames = Autoplayer::kStallFrames;
    int frames = 0;  // 0: until the game ends
    // Kept apart from the seed because 0 is a valid seed.
    bool seeded = false;
    unsigned seed = 0;
    std::string script;
    bool random = false;
    unsigned randomSeed = 0;
    // A multimap, so one frame can be saved to several files.
    std::multimap<int, std::string> shots;
    std::string state;
    int stateEvery = 0;
    std::string audio;
    int loadSlot = -1;  // save slot loaded before the first frame; -1: none
    int startArea = 0;  // 1..6: play this area from the first frame instead of the title
    bool startWithBoss = false;  // and start it with its boss present
    std::optional<Language> language;  // unset: the system's, as the game chooses it
};

// Returns the exit code 2, so that main can report a bad argument and leave in one statement.
int BadArguments(const std::string& why) {
    std::fprintf(stderr, "tessaloon-replay: %s\n%s%s", why.c_str(), kUsage, kAutoplayUsage);
    return 2;
}

// Accepts only text that is a decimal number to its very end, within min and max: "12" passes,
// "12x" and "" do not. A number too large for long comes back from strtol as the largest long and
// fails any smaller max. On failure out is left untouched.
bool ToInt(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < min || v > max) return false;
    out = v;
    return true;
}

std::string ExecutableFolder() {
    char path[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    // When the link cannot be read, the current folder stands in.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string s(path, static_cast<std::size_t>(n));
    return s.substr(0, s.find_last_of('/'));
}

// Holds random buttons for random stretches of frames; never Cancel (Esc or its joystick
// button), so a soak run keeps playing.
class RandomInput {
public:
    explicit RandomInput(unsigned seed) : rng_(seed) {}
    FrameInput Next(int cancelButton) {
        static constexpr int kKeys[] = {0xC8, 0xD0, 0xCB, 0xCD, 0x2C, 0x2D, 0x1C, 0x3D};
        // A new set is drawn when the counter has run out. The drawing frame itself is not
        // counted, so a drawn 5 holds the set for six frames, and stretches last 2 to 31 frames.
        if (left_-- <= 0) {
            left_ = static_cast<int>(rng_() % 30) + 1;
            current_ = FrameInput();
            // Each key is drawn on its own with a chance of one in five, so a set may hold several
            // keys or none.
            for (int key : kKeys)
                if (rng_() % 5 == 0) current_.keys.push_back(key);
            if (rng_() % 8 == 0) current_.buttons.push_back(static_cast<int>(rng_() % 12));
        }
        FrameInput input = current_;
        // Removed from the copy after the draw, so the cancel button's number neither alters the
        // random sequence nor the stored set. Asking for the number on each frame also covers a
        // change in the middle of a stretch.
        std::erase(input.buttons, cancelButton);
        return input;
    }

private:
    std::mt19937 rng_;
    int left_ = 0;
    FrameInput current_;
};

// Sits between the game loop and the headless devices: BeforeFrame puts the frame's input on the
// keyboard and joystick, AfterFrame moves the sound on and records pictures and state. Returning
// false from either asks for the run to end. The platform, options and script are held by
// reference and must outlive it; state and autoplayer may be null.
class ReplayObserver : public FrameObserver {
public:
    ReplayObserver(platform::HeadlessPlatform& hp, const Options& options, const ReplayScript& script,
                   std::FILE* state, Autoplayer* autoplayer)
        : hp_(hp),
          options_(options),
          script_(script),
          state_(state),
          random_(options.randomSeed),
          autoplayer_(autoplayer) {}

    bool BeforeFrame(GameApp& app, int frame) override {
        // Loading comes before the start of a stage, so with both --load and --start the stage is
        // built on the loaded progress. A failed load ends the run before its first frame.
        if (frame == 1 && options_.loadSlot >= 0 && !LoadSlot(app)) return false;
        if (frame == 1 && options_.startArea > 0) {
            // The title, skipped here, is where the button file is read.
            app.LoadButtonFile();
            app.SetScene(std::make_unique<StageScene>(app.Context(), options_.startArea,
                                                            options_.startWithBoss ? StageScene::Opening::BossPresent
                                                                                   : StageScene::Opening::Normal));
        }
        // Random input takes the place of the script, and the autoplayer below takes the place of
        // both.
        FrameInput input = options_.random ? random_.Next(app.input.cancelButton) : script_.InputFor(frame);
        if (autoplayer_) {
            // The game as it stands after the previous frame decides what is held in this one.
            input = autoplayer_->Next(app, frame - 1);
            // Only completed frames count for the report, and this one has not been played yet.
            playedFrames_ = frame - 1;
            if (autoplayer_->Finished() || autoplayer_->Stalled()) return false;
        }
        if (input.close) return false;
        // The held state is rebuilt from nothing on every frame, so a key or button missing from
        // this frame's input is up.
        hp_.Keyboard().ReleaseAll();
        for (int key : input.keys) hp_.Keyboard().SetKey(key, true);
        for (int b = 0; b < 32; ++b) hp_.Joystick().SetButton(b, false);
        for (int b : input.buttons) hp_.Joystick().SetButton(b, true);
        // An axis the input does not mention returns to the centre.
        hp_.Joystick().SetAxes(input.hasX ? input.joyX : 0, input.hasY ? input.joyY : 0);
        return true;
    }

    bool AfterFrame(GameApp& app, int frame) override {
        // Sound advances with the game's frames, heard or not, so effects end when they should.
        hp_.Audio().PullMilliseconds(15);
        // The range holds every picture asked for on this frame and is empty on the others.
        auto [first, last] = options_.shots.equal_range(frame);
        for (auto it = first; it != last; ++it) {
            platform::Image image;
            if (!hp_.Renderer().Rasterize(image) || !hp_.SavePng(image, it->second)) {
                std::fprintf(stderr, "tessaloon-replay: could not write %s\n", it->second.c_str());
                // A picture that cannot be written does not stop the run; it only turns the exit
                // code into 1 at the end.
                shotFailed_ = true;
            }
        }
        // Built on every frame, written or not, because any frame may turn out to be the last one,
        // which WriteLast then adds.
        lastLine_ = StateLine(frame, &app);
        lastWritten_ = false;
        if (state_ && options_.stateEvery > 0 && frame % options_.stateEvery == 0) WriteLast();
        // With --frames 300 the run ends after frame 300 has been played and recorded; 0 sets no
        // limit.
        return options_.frames == 0 || frame < options_.frames;
    }

    // Writes the newest state line unless it is already in the file. With --state-every 100, a run
    // of 250 frames gives lines for 100, 200 and 250, while one of 300 gives three lines and no
    // repeat. Does nothing without a state file or before the first frame is complete.
    void WriteLast() {
        if (!state_ || lastWritten_ || lastLine_.empty()) return;
        std::fprintf(state_, "%s\n", lastLine_.c_str());
        lastWritten_ = true;
    }
    bool ShotFailed() const { return shotFailed_; }
    bool LoadFailed() const { return loadFailed_; }
    int PlayedFrames() const { return playedFrames_; }

private:
    // Through the game's own load, as the load screen does it.
    bool LoadSlot(GameApp& app) {
        const SaveSlots saves = app.Saves();
        // Reads straight into the running game's profile, instruments and picture books, so the
        // profile must exist by the first frame.
        const SaveRead read = saves.Read(options_.loadSlot, *app.profile, app.Instruments(), app.PictureBooks());
        if (read != SaveRead::Loaded) {
            std::fprintf(stderr, "tessaloon-replay: --load: cannot load save slot %d (%s: %s)\n", options_.loadSlot,
                         saves.Path(options_.loadSlot).c_str(), SaveReadReason(read));
            // Lets main tell an unusable slot, exit code 2, from a run that failed, exit code 1.
            loadFailed_ = true;
            return false;
        }
        // A loaded game is already under way, so the introduction is not due, and the session
        // remembers the slot it came from.
        app.session.introPending = false;
        app.session.saveSlot = options_.loadSlot;
        return true;
    }

    platform::HeadlessPlatform& hp_;
    const Options& options_;
    const ReplayScript& script_;
    std::FILE* state_;
    RandomInput random_;
    Autoplayer* autoplayer_;
    int playedFrames_ = 0;
    std::string lastLine_;
    bool lastWritten_ = false;
    bool shotFailed_ = false;
    bool loadFailed_ = false;
};

}  // namespace

// Reads the options and the script, moves to the run folder, plays the game and closes the
// outputs. The exit code is 2 for arguments, a script or a save slot that cannot be used, 1 for a
// failed run, an unfinished autoplay or an output that could not be completed, and 0 otherwise.
int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The one option without a value, so it is handled before the next argument is taken as
        // one.
        if (arg == "--autoplay") {
            o.autoplay = true;
            continue;
        }
        if (i + 1 >= argc) return BadArguments("missing value after " + arg);
        const char* value = argv[++i];
        long n = 0;
        if (arg == "--dir") {
            o.dir = value;
        } else if (arg == "--highest-area") {
            if (!ToInt(value, 1, 6, n)) return BadArguments("bad --highest-area, expected 1 to 6");
            o.highestArea = static_cast<int>(n);
        } else if (arg == "--stall-frames") {
            if (!ToInt(value, 1, 1L << 30, n)) return BadArguments("bad --stall-frames");
            o.stallFrames = static_cast<int>(n);
        } else if (arg == "--frames") {
            if (!ToInt(value, 1, 1L << 30, n)) return BadArguments("bad --frames");
            o.frames = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!ToInt(value, 0, 0xFFFFFFFFL, n)) return BadArguments("bad --seed");
            o.seeded = true;
            o.seed = static_cast<unsigned>(n);
        } else if (arg == "--script") {
            o.script = value;
        } else if (arg == "--random") {
            if (!ToInt(value, 0, 0xFFFFFFFFL, n)) return BadArguments("bad --random");
            o.random = true;
            o.randomSeed = static_cast<unsigned>(n);
        } else if (arg == "--shot") {
            const char* colon = std::strchr(value, ':');
            // The first colon separates frame and file, so the file name may contain more of them:
            // "120:a:b.png" saves frame 120 to "a:b.png".
            if (!colon || colon[1] == '\0') return BadArguments("bad --shot, expected N:FILE.png");
            if (!ToInt(std::string(value, colon).c_str(), 1, 1L << 30, n)) return BadArguments("bad --shot frame");
            o.shots.emplace(static_cast<int>(n), colon + 1);
        } else if (arg == "--state") {
            o.state = value;
        } else if (arg == "--audio") {
            o.audio = value;
        } else if (arg == "--load") {
            if (!ToInt(value, 0, kSaveSlots - 1, n)) return BadArguments("bad --load, expected a save slot 0 to 2");
            o.loadSlot = static_cast<int>(n);
        } else if (arg == "--start") {
            const bool boss = std::strncmp(value, "boss:", 5) == 0;
            // Both prefixes are five characters long, so the number starts at value + 5. It is
            // read only once a prefix has matched, which keeps the pointer inside the text.
            if ((std::strncmp(value, "area:", 5) != 0 && !boss) || !ToInt(value + 5, 1, 6, n))
                return BadArguments("bad --start, expected area:N or boss:N with N from 1 to 6");
            o.startArea = static_cast<int>(n);
            o.startWithBoss = boss;
        } else if (arg == "--language") {
            o.language = LanguageFromCode(value);
            if (!o.language) return BadArguments("bad --language, expected ja or en");
        } else if (arg == "--state-every") {
            if (!ToInt(value, 1, 1L << 30, n)) return BadArguments("bad --state-every");
            o.stateEvery = static_cast<int>(n);
        } else {
            return BadArguments("unknown option " + arg);
        }
    }

    // The script is read before the change of folder below, so its path is still relative to where
    // the program was started. Without --script it stays as constructed.
    ReplayScript script;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) return BadArguments("cannot read script " + o.script);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!script.Parse(text.str(), error)) {
            std::fprintf(stderr, "tessaloon-replay: %s: %s\n", o.script.c_str(), error.c_str());
            return 2;
        }
    }

    // Paths given relative to where we were started stay valid after moving to --dir.
    std::string state = o.state;
    char cwd[4096];
    // If the current folder cannot be found, the paths are left as given and count from the run
    // folder instead.
    if (getcwd(cwd, sizeof cwd)) {
        const auto absolute = [&](std::string& p) {
            if (!p.empty() && p[0] != '/') p = std::string(cwd) + "/" + p;
        };
        absolute(state);
        absolute(o.audio);
        for (auto& [frame, path] : o.shots) absolute(path);
    }
    const std::string exeDir = ExecutableFolder();
    if (chdir(o.dir.empty() ? exeDir.c_str() : o.dir.c_str()) != 0)
        return BadArguments("cannot enter " + (o.dir.empty() ? exeDir : o.dir));

    // The run's player's files stay in the run folder: a replay neither reads nor changes the
    // player's own, so it plays the same wherever it runs.
    std::string runFolder;
    // Asked for again after the move, so this is the run folder itself. The slash lets file names
    // be appended directly.
    if (getcwd(cwd, sizeof cwd)) runFolder = std::string(cwd) + "/";

    std::FILE* stateFile = nullptr;
    if (!state.empty() && !(stateFile = std::fopen(state.c_str(), "w")))
        return BadArguments("cannot write " + state);

    platform::HeadlessPlatform hp;
    hp.Files().SetExecutableDirectory(exeDir);
    // The joystick is attached only when something will use it; random input also draws joystick
    // buttons.
    hp.Joystick().SetAttached(script.UsesJoystick() || o.random);
    if (!o.audio.empty() && !hp.Audio().CaptureTo(o.audio)) return BadArguments("cannot write " + o.audio);

    Autoplayer autoplayer(o.startArea, o.highestArea, o.stallFrames);
    // The autoplayer is built in any case, but a null pointer keeps it out of the run unless
    // --autoplay was given.
    ReplayObserver observer(hp, o, script, stateFile, o.autoplay ? &autoplayer : nullptr);
    RunOptions run;
    run.seeded = o.seeded;
    run.seed = o.seed;
    run.observer = &observer;
    run.playerFolder = runFolder;
    run.settings.language = o.language ? *o.language : SystemLanguage(hp.Files());
    const RunOutcome outcome = RunGame(hp.Services(), run);
    // The last line must be written before the file is closed. It gives the state at the end even
    // when the run stopped between two regular lines.
    observer.WriteLast();
    if (stateFile) std::fclose(stateFile);
    if (!o.audio.empty() && !hp.Audio().FinishCapture()) {
        std::fprintf(stderr, "tessaloon-replay: could not write %s\n", o.audio.c_str());
        return 1;
    }
    // Checked before the outcome, so a slot that could not be loaded always gives 2, whatever the
    // game loop reports.
    if (observer.LoadFailed()) return 2;
    if (outcome.failed) return 1;
    if (o.autoplay) {
        const std::string report = autoplayer.Report(observer.PlayedFrames());
        // Only a finished run reports to standard output and can succeed. One that stalled, or was
        // cut off by --frames, reports to standard error and exits with 1.
        std::fprintf(autoplayer.Finished() ? stdout : stderr, "%s\n", report.c_str());
        if (!autoplayer.Finished()) return 1;
    }
    return observer.ShotFailed() ? 1 : 0;
}
