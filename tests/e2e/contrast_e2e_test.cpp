// How the town's windows read over the generated pictures: every line of text of every window
// must stand out at least 3 : 1 (WCAG contrast of the line's colour as seen against the median
// colour behind it) on the frame tess_contrast_probe measures. The windows' text and panel
// colours are the game's, but for the empty save slot's grey and the title's joystick hint,
// which no picture could bring to 3 : 1; the pictures behind them are ours to choose.
//
// TESS_CONTRAST_DATA measures another data folder (e.g. an older build's) instead of this
// build's; TESS_CONTRAST_REPORT appends every figure to that file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace testing_support;

struct Line {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string colour, seen, behind;
    double ratio = 0, onBlack = 0, onWhite = 0;
};

std::string Value(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(" " + key + "=");
    if (at == std::string::npos) return "";
    const std::size_t start = at + key.size() + 2;
    return text.substr(start, text.find(' ', start) - start);
}

std::string DataFolder() {
    const char* other = std::getenv("TESS_CONTRAST_DATA");
    return other && *other ? other : std::filesystem::path(TESS_CONTRAST_PROBE).parent_path().string();
}

struct Window {
    const char* name;
    std::string script;
    int frame;
    std::vector<std::uint8_t> save;  // loaded from slot 0 before the first frame when not empty
    int clearedAt = 0;               // the final creature counts as defeated from this frame on
};

// Runs the probe (mode "text" or "notes") on one window or area; the lines it wrote, or a failure.
::testing::AssertionResult RunProbe(const char* mode, const Window& w, const std::string& options, std::vector<std::string>& out) {
    TempDir dir;
    const std::string data = DataFolder();
    // The sounds make the run's folder the game's own, so the save slot is read from it.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().extension() == ".sts")
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(dir.Path()) / entry.path().filename());
    std::ofstream(dir.File("script.txt")) << w.script;
    std::string extra;
    if (!w.save.empty()) {
        if (!WriteBytes(dir.File("ussvfl0.msr"), w.save)) return ::testing::AssertionFailure() << "cannot write the save";
        extra += " --load 0";
    }
    if (w.clearedAt > 0) extra += " --cleared " + std::to_string(w.clearedAt);
    extra += options;
    const char* shots = std::getenv("TESS_CONTRAST_SHOTS");
    if (shots && *shots) {
        std::string file = w.name;
        for (char& c : file)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        extra += " --shot " + std::string(shots) + "/" + file + ".png --bare " + std::string(shots) + "/" + file + "_bare.png";
    }
    const std::string command = std::string(TESS_CONTRAST_PROBE) + " " + mode + " --data " + data + " --dir " + dir.Path() +
                                " --frame " + std::to_string(w.frame) + " --script " + dir.File("script.txt") +
                                " --out " + dir.File("lines.txt") + extra + " >/dev/null 2>" + dir.File("stderr.txt");
    const int raw = std::system(command.c_str());
    std::ifstream err(dir.File("stderr.txt"));
    std::stringstream errText;
    errText << err.rdbuf();
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) return ::testing::AssertionFailure() << "probe failed: " << errText.str();
    std::ifstream in(dir.File("lines.txt"));
    out.clear();
    for (std::string text; std::getline(in, text);) out.push_back(text);
    if (out.empty()) return ::testing::AssertionFailure() << "nothing measured";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Measure(const Window& w, std::vector<Line>& lines) {
    std::vector<std::string> texts;
    const ::testing::AssertionResult ran = RunProbe("text", w, "", texts);
    if (!ran) return ran;
    lines.clear();
    for (const std::string& text : texts) {
        Line l;
        std::istringstream fields(text);
        std::string kind;
        fields >> kind >> l.x0 >> l.y0 >> l.x1 >> l.y1;
        l.colour = Value(text, "colour");
        l.seen = Value(text, "seen");
        l.behind = Value(text, "behind");
        l.ratio = std::stod(Value(text, "ratio"));
        l.onBlack = std::stod(Value(text, "on_black"));
        l.onWhite = std::stod(Value(text, "on_white"));
        lines.push_back(l);
    }
    return ::testing::AssertionSuccess();
}

// Lines the game's own colours keep below 3 : 1 over any picture: with the town's picture
// replaced by a plain black or a plain white one the line still stays under 3 : 1, so no
// picture can help them. Every such line must be one of these (window, colour, top; -1 any
// top), so a line that falls this low for another reason is still caught.
struct Limited {
    const char* window;
    const char* colour;
    int top;
    const char* why;
};
constexpr Limited kLimitedByGameColours[] = {
    {"status, no power left", "FF9600", 480, "orange under the half-transparent mint panel"},
    {"shop question", "FFFFFF", -1, "the goods list under the question's white panel"},
    {"repair books", "FFFFFF", 352, "the chosen book under its pulsing cream bar"},
    {"repair question", "FFFFFF", 352, "the chosen book under its pulsing cream bar"},
    {"repair question", "FFFFFF", 327, "the book's name under the question's white panel"},
    {"repair reward", "FFFF00", 352, "the mended book under its pulsing cream bar"},
    {"repair reward", "FFFFFF", 327, "the book's name under the reward's lavender panel"},
    {"save question", "B43200", 283, "the chosen answer under its olive bar"},
    {"load question", "B43200", 283, "the chosen answer under its olive bar"},
};

// The save and load question: its dark orange on the lavender panel reaches 3 : 1 only over a
// white picture, but under the question the menu's own panel stays and the menu list needs the
// same pixels dark (its highlighted row of white text stays below 3 : 1 over anything lighter
// than mid grey). The town keeps those pixels dark; the question is held to what that gives.
constexpr double kQuestionOverDark = 1.5;

constexpr const char* kStart = "1 enter\n20 enter\n";
const std::vector<std::uint8_t> kSave = Ints({250, 1, 0, 0, 11, 5, 6, 0});
// Note power left to divide (30 against 5 + 6 in use).
const std::vector<std::uint8_t> kSaveWithPower = Ints({200, 1, 0, 0, 30, 5, 6, 0});

std::vector<Window> Windows() {
    const std::string start = kStart;
    const std::string toSave = start + "50 z\n55 down\n60 down\n65 down\n70 down\n75 z\n";
    const std::string toLoad = start + "50 z\n55 down\n60 down\n65 down\n70 down\n72 down\n75 z\n";
    const std::string toShop = start + "50 z\n55 down\n60 down\n65 down\n70 z\n";
    const std::string toRepair = start + "50 z\n55 down\n60 down\n65 z\n95 z\n";
    // The status screen's highlight pulses; frame 166 shows it at its faintest.
    const std::string toStatus = start + "50 z\n60 z\n";
    return {
        {"title, prompt shown", "1 enter\n", 272, {}},
        {"first town menu", start + "50 z\n", 60, {}},
        {"opening talk", start + "50 z\n60 z\n90 z\n", 95, {}},
        {"menu, first entry", start + "50 z\n", 80, kSave},
        {"menu, last entry", start + "50 z\n55 up\n", 80, kSave},
        {"menu, middle entry", start + "50 z\n55 down\n60 down\n65 down\n", 80, kSave},
        {"status, no power left", toStatus, 166, kSave},
        {"status, power left, OK row", toStatus + "140 down\n145 down\n150 down\n", 166, kSaveWithPower},
        {"shop", toShop, 100, kSave},
        {"shop question", toShop + "100 z\n", 108, kSave},
        {"repair books", toRepair, 100, kSaveWithPower},
        {"repair question", toRepair + "100 z\n", 108, kSaveWithPower},
        {"repair reward", toRepair + "100 z\n105 up\n110 z\n", 515, kSaveWithPower},
        {"save slots", toSave, 85, kSave},
        {"save question", toSave + "80 z\n", 95, kSave},
        {"load slots", toLoad, 85, kSave},
        {"load question", toLoad + "80 z\n", 95, kSave},
        {"painter's girl", start + "60 z\n70 z\n80 z\n90 z\n", 100, {}, 25},
    };
}

TEST(TownContrastE2E, EveryLineOfEveryWindowStandsOutFromThePictureBehindIt) {
    const char* reportPath = std::getenv("TESS_CONTRAST_REPORT");
    std::ofstream report;
    if (reportPath && *reportPath) report.open(reportPath, std::ios::app);
    std::vector<int> limitedSeen(std::size(kLimitedByGameColours), 0);
    for (const Window& w : Windows()) {
        std::vector<Line> lines;
        ASSERT_TRUE(Measure(w, lines)) << w.name;
        const bool question = std::string(w.name).find("question") != std::string::npos &&
                              (std::string(w.name).rfind("save", 0) == 0 || std::string(w.name).rfind("load", 0) == 0);
        for (const Line& l : lines) {
            const std::string where = std::string(w.name) + ": line at " + std::to_string(l.x0) + "," + std::to_string(l.y0) +
                                      "-" + std::to_string(l.x1) + "," + std::to_string(l.y1) + " #" + l.colour +
                                      " seen #" + l.seen + " over #" + l.behind;
            const Limited* limited = nullptr;
            for (const Limited& c : kLimitedByGameColours)
                if (w.name == std::string(c.window) && l.colour == c.colour && (c.top < 0 || c.top == l.y0)) limited = &c;
            const bool beyondPictures = std::max(l.onBlack, l.onWhite) < 3.0;
            if (report.is_open())
                report << w.name << "\t" << l.x0 << "," << l.y0 << "-" << l.x1 << "," << l.y1 << "\t#" << l.colour << "\t"
                       << l.ratio << "\t(black " << l.onBlack << ", white " << l.onWhite << ")"
                       << (beyondPictures && limited ? std::string("\tgame colours: ") + limited->why : "") << "\n";
            if (beyondPictures) {
                EXPECT_TRUE(limited) << where << ": no picture could give it 3 : 1, and no rule of the game's colours says why";
                if (limited) ++limitedSeen[static_cast<std::size_t>(limited - kLimitedByGameColours)];
            } else if (question && l.colour == "B43200") {
                EXPECT_GE(l.ratio, kQuestionOverDark) << where;
            } else {
                EXPECT_GE(l.ratio, 3.0) << where << " (plain black picture " << l.onBlack << ", white " << l.onWhite << ")";
            }
        }
    }
    for (std::size_t i = 0; i < std::size(kLimitedByGameColours); ++i)
        EXPECT_GT(limitedSeen[i], 0) << kLimitedByGameColours[i].window << " #" << kLimitedByGameColours[i].colour
                                     << ": listed as held down by the game's colours, but no such line was";
}

// The note picture is tinted by the game (by instrument and age), so on a dark area a dark blue
// note can only be as bright as its tint, and on a light one only as dark as black. The picture
// must give both: its lightest part the full tint (a white body) and its darkest near black (an
// outline), so every note in flight reads as well as its tint allows on each area.
TEST(NoteContrastE2E, EveryNoteInFlightReadsAsWellAsItsTintAllowsOnEveryArea) {
    std::string presses;
    for (int f = 20; f < 70; f += 4) presses += std::to_string(f) + " z\n";
    // stars, instruments owned, selected, note power, size, count, books mended.
    const struct {
        const char* instrument;
        std::vector<std::uint8_t> save;
        int areas[2];
    } cases[] = {
        {"Voice", Ints({0, 1, 0, 0, 20, 5, 15, 0}), {1, 4}},
        {"Flute", Ints({0, 2, 0, 1, 1, 20, 5, 15, 0}), {2, 5}},
        {"Organ", Ints({0, 2, 0, 2, 2, 20, 5, 15, 0}), {3, 6}},
    };
    const char* reportPath = std::getenv("TESS_CONTRAST_REPORT");
    std::ofstream report;
    if (reportPath && *reportPath) report.open(reportPath, std::ios::app);
    for (const auto& c : cases) {
        for (int area : c.areas) {
            const std::string name = std::string(c.instrument) + " notes in area " + std::to_string(area);
            std::vector<std::string> notes;
            ASSERT_TRUE(RunProbe("notes", {name.c_str(), presses, 70, c.save}, " --start " + std::to_string(area), notes)) << name;
            for (const std::string& n : notes) {
                const double core = std::stod(Value(n, "core_ratio")), edge = std::stod(Value(n, "edge_ratio"));
                const double best = std::stod(Value(n, "best"));
                if (report.is_open()) report << name << "\t" << n << "\n";
                EXPECT_GE(std::max(core, edge), 0.95 * best) << name << ": " << n;
                // Both sides, whatever this area needs: the body shows the full tint, the outline stays dark.
                const long tint = std::stol(Value(n, "tint"), nullptr, 16), lit = std::stol(Value(n, "core"), nullptr, 16);
                const long dark = std::stol(Value(n, "edge"), nullptr, 16);
                for (int shift : {16, 8, 0}) {
                    EXPECT_GE((lit >> shift) & 0xFF, ((tint >> shift) & 0xFF) * 9 / 10) << name << ": a dim body: " << n;
                    EXPECT_LE((dark >> shift) & 0xFF, 0x20) << name << ": a light outline: " << n;
                }
            }
        }
    }
}

}  // namespace
