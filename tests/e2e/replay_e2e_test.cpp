// Runs tessaloon-replay on the generated data, as a player would run the game, and checks what
// it showed and wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/image_codec.h"
#include "platform/sdl_image_codec.h"
#include "test_support.h"

namespace {

using namespace testing_support;

// What one call of Replay leaves to check: the exit status and the two output streams as text. A
// status of -1 means there was no normal exit to read a status from, so it can't be taken for 0, 1
// or 2, the codes these tests expect.
struct ReplayRun {
    int status = -1;
    std::string stdoutText;
    std::string stderrText;
};

// The game opens its sounds from the folder it runs in: give the run folder the generated ones.
void LinkSounds(const TempDir& dir) {
    // The generated sounds lie beside the runner's executable, so its folder is the source of the
    // links.
    const std::filesystem::path data = std::filesystem::path(TESS_REPLAY).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() != ".sts") continue;
        const auto link = std::filesystem::path(dir.Path()) / entry.path().filename();
        // An entry that already exists is left alone, so a test may put its own file by a sound's
        // name in the folder first, and a second run in the same folder links nothing twice. A
        // link that cannot be made is not reported here; it would show in the run itself.
        std::error_code ignored;
        if (!std::filesystem::exists(link)) std::filesystem::create_symlink(entry.path(), link, ignored);
    }
}

// The whole file as one string. A file that can't be opened reads as an empty string, so a check
// for some text in it fails without a separate check for the file.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the runner through the shell and waits for it, so its files are complete when this returns.
// The dir argument only places the sounds and the captured output; the run folder itself must be
// named again with --dir inside args. The shell splits args, so several options go in one string
// and paths must need no quoting. Pass withSounds as false when the test has arranged the sound
// files itself, since linking would fill any gap it made.
ReplayRun Replay(const std::string& args, const TempDir& dir, bool withSounds = true) {
    if (withSounds) LinkSounds(dir);
    const std::string errFile = dir.File("stderr.txt");
    const std::string outFile = dir.File("stdout.txt");
    // The runner keeps the player's files in its run folder; should that ever fail, they land
    // in a folder of the test, never in the home of whoever runs the tests.
    const std::string command =
        "XDG_DATA_HOME=" + dir.File("data-home") + " " + std::string(TESS_REPLAY) + " " + args + " >" + outFile + " 2>" + errFile;
    ReplayRun run;
    // The raw value is a wait status, not the exit code, so it has to be unpacked before it can be
    // compared with 0, 1 or 2.
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.stdoutText = ReadText(outFile);
    run.stderrText = ReadText(errFile);
    return run;
}

// The last line that is not empty, which in a state file is the state the run ended in. A missing
// or empty file gives an empty string.
std::string LastLine(const std::string& path) {
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// The stream closes when the function returns, so a script written here is on disk before the
// runner starts to read it.
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

// Share of pixels in the box whose colour passes the test.
template <typename Test>
double Share(const platform::Image& image, int left, int top, int right, int bottom, Test test) {
    // The box includes its left and top edges but not its right and bottom ones: 420, 338 to 560,
    // 362 is 140 by 24, or 3360 pixels, so a share above 0.05 means more than 168 matching pixels.
    // An empty box gives 0 instead of dividing by zero.
    int hits = 0, all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++all)
            if (test(PixelAt(image, x, y))) ++hits;
    return all ? static_cast<double>(hits) / all : 0;
}

// Without any key the logo takes the first 200 frames, so run frame 520 is frame 320 of phase 2.
// By the same count the shots at frames 500 and 480 are title frames 300 and 280, one in each half
// of the prompt's blink. A change to the logo's length moves all of these numbers together.
TEST(ReplayE2E, TitleReachesItsPrompt) {
    TempDir dir;
    const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 520 --shot 500:" + dir.File("title.png") +
                               " --shot 480:" + dir.File("hidden.png") + " --state " + dir.File("state.jsonl"),
                           dir);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::string state = LastLine(dir.File("state.jsonl"));
    EXPECT_NE(state.find("\"frame\":520"), std::string::npos) << state;
    EXPECT_NE(state.find("\"scene\":\"title\",\"phase\":2,\"phaseFrames\":320"), std::string::npos) << state;
    EXPECT_NE(state.find("\"errorFlag\":false"), std::string::npos) << state;

    platform::SdlImageCodec codec;
    platform::Image shown, hidden;
    std::string error;
    const auto shot = ReadBytes(dir.File("title.png"));
    const auto blank = ReadBytes(dir.File("hidden.png"));
    // Both pictures must decode before their pixels are read, or Share would be given an image
    // without content.
    ASSERT_TRUE(codec.Decode(shot.data(), shot.size(), shown, error)) << error;
    ASSERT_TRUE(codec.Decode(blank.data(), blank.size(), hidden, error)) << error;
    ASSERT_EQ(shown.width, 1024);
    ASSERT_EQ(shown.height, 768);
    // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. All three must be above 200,
    // so only near-white text counts and coloured background does not.
    const auto bright = [](std::uint32_t c) {
        return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200;
    };
    // The hint's light blue, told from the white texts by its red.
    const auto blue = [](std::uint32_t c) { return (c & 0xFF) > 200 && ((c >> 16) & 0xFF) < 170; };
    // "press start" blinks: drawn at frame 300 of the title screen, hidden at 280.
    EXPECT_GT(Share(shown, 420, 338, 560, 362, bright), 0.05);
    EXPECT_LT(Share(hidden, 420, 338, 560, 362, bright), 0.01);
    EXPECT_GT(Share(shown, 340, 458, 620, 482, blue), 0.05) << "the F3 hint";
    EXPECT_GT(Share(shown, 130, 100, 480, 170, bright), 0.05) << "the typed title";
}

// No --frames is given: the Esc on frame 1 is what ends the run. The script's first line also
// shows that a comment is skipped.
TEST(ReplayE2E, EscOnTheFirstFrameQuitsAndWritesDefaultButtons) {
    TempDir dir;
    ASSERT_TRUE(WriteText(dir.File("quit.txt"), "# quit at once\n1 esc\n"));
    const ReplayRun run = Replay("--dir " + dir.Path() + " --script " + dir.File("quit.txt") + " --state " +
                               dir.File("state.jsonl"),
                           dir);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    // Four 32-bit numbers, low byte first: 0, 1, 3 and 4. The third is OK's button and the fourth
    // is Cancel's.
    EXPECT_EQ(ReadBytes(dir.File("ipt.ipt")),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
    // The comma after the number matters: without it frame 10 or 19 would match as well.
    EXPECT_NE(LastLine(dir.File("state.jsonl")).find("\"frame\":1,"), std::string::npos);
}

// Each Down has a frame without keys after it, so the three count as separate presses and bring
// the overlay to Cancel, the fourth action. The joystick button pressed there becomes its button.
// The script's close ends the run with the overlay still open, so the last state line has
// configMode true, and the new button must be in the file all the same.
TEST(ReplayE2E, OverlayAssignsJoystickButtonSixToCancel) {
    TempDir dir;
    ASSERT_TRUE(WriteText(dir.File("config.txt"),
                          "1 f3\n3 down\n5 down\n7 down\n9-10 joy6\n12 close\n"));
    const ReplayRun run = Replay("--dir " + dir.Path() + " --script " + dir.File("config.txt") + " --state " +
                               dir.File("state.jsonl"),
                           dir);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const auto bytes = ReadBytes(dir.File("ipt.ipt"));
    ASSERT_EQ(bytes.size(), 16u);
    // Bytes 12 to 15 hold Cancel's number and bytes 8 to 11 hold OK's; the low byte is enough for
    // numbers this small.
    EXPECT_EQ(bytes[12], 6);
    EXPECT_EQ(bytes[8], 3) << "OK keeps its button";
    const std::string state = LastLine(dir.File("state.jsonl"));
    EXPECT_NE(state.find("\"configMode\":true"), std::string::npos) << state;
    EXPECT_NE(state.find("\"buttons\":[0,1,3,6]"), std::string::npos) << state;
}

// The state line of one frame of a run written with --state-every 1.
std::string LineOfFrame(const std::string& path, int frame) {
    std::ifstream in(path);
    // The quote before and the comma after keep the match exact: frame 2 does not find frame 20.
    // If the frame was never written the result is empty, and the caller's search in it fails.
    const std::string mark = "\"frame\":" + std::to_string(frame) + ",";
    std::string line;
    while (std::getline(in, line))
        if (line.find(mark) != std::string::npos) return line;
    return "";
}

// F1 on the title: the help shows, the logo stands still under it, and the Esc that closes it
// (held for several frames, as a person holds it) does not quit the game.
// The game's own command line, answered before any display is looked for: these run with none.
TEST(GameCommandLineE2E, HelpVersionAndAnUnknownOptionWithoutADisplay) {
    const TempDir dir;
    // An unknown option wins over --help and --version whichever comes first, and then nothing
    // goes to standard output. In the printf case the shell builds an option holding an escape, a
    // bell and the byte 0xFF; the message must spell them out as \x1B, \x07 and \xFF. The last
    // case has only valid options, so it gets as far as looking for a display and fails with 1,
    // not 2.
    const struct {
        const char* arguments;
        int status;
        const char* stdoutStart;
        const char* stderrHas;
    } cases[] = {
        {"--help", 0, "Usage: tessaloon [OPTION]...", ""},
        {"--window --version", 0, "tessaloon 0.8\n", ""},
        {"--nonsense", 2, "", "tessaloon: unknown option \"--nonsense\"\nUsage: tessaloon"},
        {"--nonsense --help", 2, "", "tessaloon: unknown option \"--nonsense\"\nUsage: tessaloon"},
        {"--help --nonsense", 2, "", "tessaloon: unknown option \"--nonsense\"\nUsage: tessaloon"},
        {"--version --nonsense", 2, "", "tessaloon: unknown option \"--nonsense\"\nUsage: tessaloon"},
        {"\"$(printf 'x\\033]0;t\\007\\377')\"", 2, "", "tessaloon: unknown option \"x\\x1B]0;t\\x07\\xFF\""},
        {"--window", 1, "", "display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Both display variables are removed for this command only, so the result is the same on a
        // desktop as on a machine without a screen.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= " + std::string(TESS_GAME) + " " +
                                    c.arguments + " >" + dir.File("out.txt") + " 2>" + dir.File("err.txt");
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status);
        const std::string out = ReadText(dir.File("out.txt")), err = ReadText(dir.File("err.txt"));
        // Any output begins with an empty prefix, so the cases that expect no output need a
        // comparison of the whole text.
        if (*c.stdoutStart == '\0') {
            EXPECT_EQ(out, "");
        } else {
            EXPECT_EQ(out.rfind(c.stdoutStart, 0), 0u) << out;
        }
        EXPECT_NE(err.find(c.stderrHas), std::string::npos) << err;
        EXPECT_EQ(err.find('\x1B'), std::string::npos) << "no escape sequence reaches the terminal";
    }
}

// Loading reads every streamed tune's header and the title's tune streams as it plays: none of
// it is told on standard output unless asked for.
TEST(ReplayE2E, StandardOutputStaysQuiet) {
    TempDir dir;
    const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 120", dir);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.stdoutText, "");
}

// Esc closes the help on frame 40 but stays down until 47, while the title is already running
// again. Only a new press may quit there, so the run must still reach frame 60.
TEST(ReplayE2E, HelpOnTheTitleClosedByEscLeavesTheGameRunning) {
    TempDir dir;
    ASSERT_TRUE(WriteText(dir.File("help.txt"), "20 f1\n40-47 esc\n"));
    const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 60 --script " + dir.File("help.txt") +
                                     " --state " + dir.File("state.jsonl") + " --state-every 1",
                                 dir);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const std::string before = LineOfFrame(dir.File("state.jsonl"), 19);
    const std::string under = LineOfFrame(dir.File("state.jsonl"), 39);
    EXPECT_NE(before.find("\"help\":false"), std::string::npos) << before;
    EXPECT_NE(under.find("\"help\":true"), std::string::npos) << under;
    // The tag with its quotes and colon is 14 characters long, so the number starts right after it
    // and stoi stops at the comma. A line without the field gives -1.
    const auto phaseFrames = [](const std::string& line) {
        const std::size_t at = line.find("\"phaseFrames\":");
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + 14));
    };
    EXPECT_EQ(phaseFrames(under), phaseFrames(LineOfFrame(dir.File("state.jsonl"), 20))) << "the logo stands still";
    const std::string last = LastLine(dir.File("state.jsonl"));
    EXPECT_NE(last.find("\"frame\":60,"), std::string::npos) << "Esc closed the help and did not quit: " << last;
    EXPECT_NE(last.find("\"help\":false"), std::string::npos) << last;
    // Frame 40, which closes the help, does not move the logo; frames 41 to 60 do, which makes 20.
    EXPECT_EQ(phaseFrames(last), phaseFrames(under) + 20) << "the logo runs again from frame 41";
}

// F2 on the title: the settings show with their highlighted row in the state lines, the logo
// stands still under them, Esc closes them without quitting, and the runner writes no settings file.
TEST(ReplayE2E, SettingsOnTheTitleShowTheirRowAndWriteNothing) {
    TempDir dir;
    const std::string config = dir.File("config");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied because setenv may invalidate the pointer from getenv. The pointer
    // is then used only to tell whether the variable was set at all.
    const std::string kept = oldConfig ? oldConfig : "";
    // The variable is set in the test's own process, and the runner inherits it through the shell.
    // It names a folder that does not exist yet, so a settings file found there later can only
    // come from this run.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ASSERT_TRUE(WriteText(dir.File("s.txt"), "20 f2\n24 down\n26 down\n28 right\n40-45 esc\n"));
    const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 60 --language ja --script " + dir.File("s.txt") +
                                     " --state " + dir.File("state.jsonl") + " --state-every 1",
                                 dir);
    // Put back straight after the run, or unset if it was not set before, because later tests in
    // this process share the environment.
    if (oldConfig) setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const std::string state = dir.File("state.jsonl");
    // The row is in the state line only while the settings are open; once closed, saveSlot follows
    // directly. The Down presses on frames 24 and 26 give row 1 at frame 25 and row 2 at frame 30,
    // and the Right on frame 28 does not move the row.
    const struct {
        int frame;
        const char* shows;
    } lines[] = {
        {19, "\"settings\":false,\"saveSlot\""},
        {20, "\"settings\":true,\"settingsRow\":0,"},
        {25, "\"settings\":true,\"settingsRow\":1,"},
        {30, "\"settings\":true,\"settingsRow\":2,"},
        {60, "\"settings\":false,\"saveSlot\""},
    };
    for (const auto& l : lines) EXPECT_NE(LineOfFrame(state, l.frame).find(l.shows), std::string::npos) << LineOfFrame(state, l.frame);
    const auto phaseFrames = [](const std::string& line) {
        const std::size_t at = line.find("\"phaseFrames\":");
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + 14));
    };
    EXPECT_EQ(phaseFrames(LineOfFrame(state, 39)), phaseFrames(LineOfFrame(state, 19))) << "the logo stands still";
    // Frames 20 to 40 leave the logo's count unchanged and frames 41 to 60 add 20.
    EXPECT_EQ(phaseFrames(LineOfFrame(state, 60)), phaseFrames(LineOfFrame(state, 19)) + 20) << "and runs again";
    EXPECT_FALSE(std::filesystem::exists(config + "/tessaloon/settings.ini")) << "the player's settings are not the runner's";
}

TEST(ReplayE2E, EnterHeldEightFramesToCloseTheOverlayDoesNotStartTheGame) {
    TempDir dir;
    // Skip the logo, open the overlay on the title screen, Up to "Exit", Enter held for eight
    // frames as a person presses it; later a fresh Enter.
    ASSERT_TRUE(WriteText(dir.File("s.txt"), "2 enter\n20 f3\n22 up\n24-31 enter\n45 enter\n"));
    const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 50 --script " + dir.File("s.txt") +
                                     " --state-every 1 --state " + dir.File("state.jsonl"),
                                 dir);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::string state = dir.File("state.jsonl");
    EXPECT_NE(LineOfFrame(state, 23).find("\"configMode\":true"), std::string::npos) << LineOfFrame(state, 23);
    const std::string closed = LineOfFrame(state, 24);
    EXPECT_NE(closed.find("\"configMode\":false"), std::string::npos) << closed;
    // 18 title frames before the overlay, none under it, 20 after it closed.
    const std::string held = LineOfFrame(state, 44);
    EXPECT_NE(held.find("\"scene\":\"title\",\"phase\":2,\"phaseFrames\":38"), std::string::npos) << held;
    const std::string fresh = LineOfFrame(state, 45);
    EXPECT_NE(fresh.find("\"phase\":11,"), std::string::npos) << "a new press starts the game: " << fresh;
}

TEST(ReplayE2E, ButtonFileIsReadBackAtTheNextStart) {
    TempDir dir;
    // The first and last numbers differ from the defaults 0 and 4, so the buttons in the state
    // line can only have come from the file.
    ASSERT_TRUE(WriteBytes(dir.File("ipt.ipt"), {5, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 6, 0, 0, 0}));
    const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 2 --state " + dir.File("state.jsonl"), dir);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_NE(LastLine(dir.File("state.jsonl")).find("\"buttons\":[5,1,3,6]"), std::string::npos);
}

TEST(ReplayE2E, ADamagedButtonFileIsRefusedWholeAndNamed) {
    // Every joystick button but Cancel's default (4) is held. A damaged file is refused whole:
    // the defaults answer, so OK (3) skips the logo and nothing quits the game. An all-zero file
    // taken as it stands would make button 0 both OK and Cancel, and the title would quit.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* buttons;
        const char* reason;  // nullptr: the file is taken
    };
    // Each damaged case gives a different reason. The first also has an impossible OK button, yet
    // it is the length that is reported. Zero is a valid button, so the all-zero file fails for
    // sharing it. The bytes F0 FF FF FF are -16 as a signed number, low byte first. The file that
    // is taken uses 6 to 9, none of them a default.
    const Case cases[] = {
        {"OK out of range, cut short", {0, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x12, 0x34},
         "\"buttons\":[0,1,3,4]", "it holds 14 bytes, not 16"},
        {"all zero", std::vector<std::uint8_t>(16, 0), "\"buttons\":[0,1,3,4]", "two actions share one button"},
        {"a negative button", {0, 0, 0, 0, 1, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0},
         "\"buttons\":[0,1,3,4]", "button -16 is not one of 0 to 11"},
        {"sound", {6, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0}, "\"buttons\":[6,7,8,9]", nullptr},
    };
    std::string script;
    // One line for each button from 0 to 31 except 4, all over the same 60 frames: script lines
    // may overlap, and their keys are then held together.
    for (int b = 0; b < 32; ++b)
        if (b != 4) script += "1-60 joy" + std::to_string(b) + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that no button file from the case before is read.
        TempDir dir;
        ASSERT_TRUE(WriteBytes(dir.File("ipt.ipt"), c.file));
        ASSERT_TRUE(WriteText(dir.File("s.txt"), script));
        const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 60 --script " + dir.File("s.txt") +
                                         " --state " + dir.File("state.jsonl"),
                                     dir);
        EXPECT_EQ(run.status, 0) << run.stderrText;
        const std::string last = LastLine(dir.File("state.jsonl"));
        EXPECT_NE(last.find(c.buttons), std::string::npos) << last;
        EXPECT_EQ(last.find("\"scene\":\"title\",\"phase\":1,"), std::string::npos) << "OK left the logo: " << last;
        const std::size_t named = run.stderrText.find("tessaloon: the button file " + dir.File("ipt.ipt") + " is not used (");
        if (c.reason) {
            EXPECT_NE(named, std::string::npos) << run.stderrText;
            EXPECT_NE(run.stderrText.find(c.reason), std::string::npos) << run.stderrText;
        } else {
            EXPECT_EQ(named, std::string::npos) << run.stderrText;
        }
    }
}

// The mixed sound of a run, as 16-bit stereo samples, from the WAVE file the runner wrote.
std::vector<std::int16_t> WaveSamples(const std::string& path) {
    // The samples start after a 44-byte header, with left and right taking turns. Each is two
    // bytes, low byte first, and the cast restores the sign: FF FF is 65535 and becomes -1. A file
    // that is too short or not RIFF gives no samples, which the caller's size check catches.
    const auto bytes = ReadBytes(path);
    std::vector<std::int16_t> samples;
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") return samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return samples;
}

TEST(ReplayE2E, TitleTuneIsHeardInTheFirstTwoSeconds) {
    TempDir dir;
    const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 134 --audio " + dir.File("title.wav"), dir);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto samples = WaveSamples(dir.File("title.wav"));
    // A game frame is 15 ms, or 661.5 stereo frames of sound, so the division by 10 must come
    // after the multiplication: 134 * 15 * 441 / 10 is 88,641, and two channels make 177,282
    // samples. The check also keeps the mean below from dividing by zero.
    ASSERT_EQ(samples.size(), 134u * 15 * 441 / 10 * 2) << "44,100 stereo frames a second of frames";
    double energy = 0;
    int loud = 0;
    for (std::int16_t s : samples) {
        energy += static_cast<double>(s) * s;
        if (s > 3000 || s < -3000) ++loud;
    }
    // The root mean square measures loudness over the whole two seconds, while the count of loud
    // samples asks for real peaks; a faint steady hum could not pass both.
    const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
    EXPECT_GT(rms, 300.0) << "the title tune plays from the first frames";
    EXPECT_GT(loud, 1000);
}

TEST(ReplayE2E, SoundMissingFromTheRunFolderIsFoundBesideTheExecutable) {
    TempDir dir;
    LinkSounds(dir);
    // This removes only the link; the generated sound beside the executable stays and is the one
    // to be found. Replay is then told not to link the sounds, or it would put the link back.
    std::filesystem::remove(std::filesystem::path(dir.Path()) / "open.sts");
    const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 5", dir, false);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("missing file"), std::string::npos) << run.stderrText;
}

TEST(ReplayE2E, DamagedSoundInTheRunFolderStopsTheStartWithItsMessage) {
    TempDir dir;
    LinkSounds(dir);
    // The link has to go before the damaged file is written: writing through it would overwrite
    // the generated sound that the other tests use.
    std::filesystem::remove(std::filesystem::path(dir.Path()) / "open.sts");
    ASSERT_TRUE(WriteBytes(dir.File("open.sts"), {0x12, 0x34, 0x56, 0x78, 0x9A}));
    const ReplayRun run = Replay("--dir " + dir.Path() + " --frames 5", dir, false);
    // A start that fails gives 1, unlike the 2 for bad arguments. The damaged file in the run
    // folder is not passed over for the good one beside the executable.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.stderrText.find("デバイスの初期化でエラーが発生しました"), std::string::npos) << run.stderrText;
}

// One refused call. A null script means that no script file is passed, and mentions is the text
// standard error must contain: the option's name or the number of the script line.
struct BadArguments {
    const char* args;
    const char* script;
    const char* mentions;
};

TEST(ReplayE2E, BadArgumentsAndScriptLinesExitWithTwo) {
    const BadArguments cases[] = {
        {"--frames zero", nullptr, "--frames"},
        {"--shot 5", nullptr, "--shot"},
        {"--bogus 1", nullptr, "--bogus"},
        {"", "1 esc\n2 jump\n", "line 2"},
        {"", "# fine\n\n5-3 up\n", "line 3"},
        {"", "1 joy32\n", "line 1"},
        {"", "1 joyx=2000\n", "line 1"},
    };
    for (const BadArguments& c : cases) {
        TempDir dir;
        std::string args = c.args;
        if (c.script) {
            ASSERT_TRUE(WriteText(dir.File("bad.txt"), c.script));
            args += " --script " + dir.File("bad.txt");
        }
        const ReplayRun run = Replay("--dir " + dir.Path() + " " + args, dir);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.stderrText.find(c.mentions), std::string::npos) << run.stderrText;
    }
}

// Two runs with the same seeds must write the same state files, byte for byte. Reaching frame 3000
// also shows that no random key ended the game early, and that the files compared are not both
// empty.
TEST(ReplayE2E, RandomRunsAreRepeatableAndSurviveLong) {
    // Each run in its own folder: the button file one run writes would change the next.
    TempDir dir, other;
    const std::string common = " --seed 3 --random 11 --frames 3000 --state-every 500";
    const ReplayRun a = Replay("--dir " + dir.Path() + common + " --state " + dir.File("a.jsonl"), dir);
    const ReplayRun b = Replay("--dir " + other.Path() + common + " --state " + dir.File("b.jsonl"), other);
    ASSERT_EQ(a.status, 0) << a.stderrText;
    ASSERT_EQ(b.status, 0) << b.stderrText;
    EXPECT_EQ(ReadBytes(dir.File("a.jsonl")), ReadBytes(dir.File("b.jsonl")));
    EXPECT_NE(LastLine(dir.File("a.jsonl")).find("\"frame\":3000"), std::string::npos);
}

}  // namespace
