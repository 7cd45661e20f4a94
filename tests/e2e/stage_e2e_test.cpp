// Plays the stage through tessaloon-replay on the generated data: a flight in area 1 that moves
// and fires, a fall that goes back with nothing credited, each area started with its boss, and
// the final creature brought down by notes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using namespace testing_support;

int RunReplay(const std::string& args, const TempDir& dir, std::string& errors) {
    const std::filesystem::path data = std::filesystem::path(TESS_REPLAY).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() != ".sts") continue;
        std::error_code ignored;
        std::filesystem::create_symlink(entry.path(), std::filesystem::path(dir.Path()) / entry.path().filename(), ignored);
    }
    const std::string command =
        std::string(TESS_REPLAY) + " --dir " + dir.Path() + " " + args + " >/dev/null 2>" + dir.File("stderr.txt");
    const int raw = std::system(command.c_str());
    std::ifstream err(dir.File("stderr.txt"));
    std::stringstream text;
    text << err.rdbuf();
    errors = text.str();
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The number after "key": in line, searched from the first occurrence of after (if given).
double Number(const std::string& line, const std::string& key, const std::string& after = "") {
    const std::size_t from = after.empty() ? 0 : line.find(after);
    const std::size_t at = line.find("\"" + key + "\":", from == std::string::npos ? 0 : from);
    if (at == std::string::npos) return -1e9;
    return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

bool Has(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

TEST(StageE2E, FlightMovesTheCameraAndFiresNotes) {
    TempDir dir;
    // Right for 60 frames, then down-left while pressing Z every 10 frames.
    std::string script = "20-79 right\n80-200 down\n80-200 left\n";
    for (int f = 90; f <= 200; f += 10) script += std::to_string(f) + " z\n";
    std::ofstream(dir.File("flight.txt")) << script;
    std::string errors;
    ASSERT_EQ(RunReplay("--start area:1 --seed 11 --frames 200 --script " + dir.File("flight.txt") +
                            " --state " + dir.File("state.jsonl") + " --state-every 1",
                        dir, errors),
              0)
        << errors;
    const auto lines = Lines(dir.File("state.jsonl"));
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_TRUE(Has(lines[0], "\"scene\":\"stage\"") && Has(lines[0], "\"area\":1")) << lines[0];
    EXPECT_EQ(Number(lines[0], "x", "\"poet\""), 512);
    const std::string& turned = lines[78];  // frame 79, the last one steered right
    EXPECT_GT(Number(turned, "x", "\"poet\""), 600) << turned;
    EXPECT_EQ(Number(turned, "facing"), 1);
    EXPECT_EQ(Number(turned, "vx"), 3) << "top speed";
    const std::string& last = lines[199];
    EXPECT_EQ(Number(last, "facing"), 5) << last;
    EXPECT_GT(Number(last, "y", "\"poet\""), 700) << last;
    int withNotes = 0;
    for (const auto& line : lines) withNotes += Number(line, "notes") > 0;
    EXPECT_GT(withNotes, 40) << "each press fires a note that flies for 50 frames";
    EXPECT_TRUE(Has(last, "\"required\":50")) << last;
}

TEST(StageE2E, AFallReturnsWithTheStarsUnchanged) {
    TempDir dir;
    // Stand and play Z on every other frame until long after the fall; Z also leaves the result.
    std::string script;
    for (int f = 20; f <= 1500; f += 2) script += std::to_string(f) + " z\n";
    std::ofstream(dir.File("fall.txt")) << script;
    std::string errors;
    ASSERT_EQ(RunReplay("--start area:1 --seed 3 --frames 1600 --script " + dir.File("fall.txt") + " --state " +
                            dir.File("state.jsonl") + " --state-every 1",
                        dir, errors),
              0)
        << errors;
    const auto lines = Lines(dir.File("state.jsonl"));
    bool fell = false, down = false;
    double charged = 0;
    std::size_t left = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!Has(lines[i], "\"scene\":\"stage\"")) {
            left = i;
            break;
        }
        fell = fell || Number(lines[i], "state", "\"poet\"") == 4;
        down = down || Number(lines[i], "phase") == 10;
        charged = std::max(charged, Number(lines[i], "chargeStars"));
    }
    EXPECT_TRUE(fell);
    EXPECT_TRUE(down);
    EXPECT_GT(charged, 0) << "stars were gathered before the fall";
    ASSERT_GT(left, 0u) << "the stage was left";
    EXPECT_EQ(Number(lines[left], "stars"), 0) << lines[left];
    EXPECT_EQ(Number(lines.back(), "stars"), 0);
}

// A saved game of 100 stars: the guide's "星集め", the first area, a flight that fires until the
// poet falls, and back in the town with the 100 stars untouched.
TEST(StageE2E, FromTheTownIntoAreaOneAndBackAfterAFall) {
    TempDir dir;
    ASSERT_TRUE(WriteBytes(dir.File("ussvfl0.msr"), Ints({100, 1, 0, 0, 11, 5, 6, 0})));
    // Title: OK twice. Town: Z for the menu, Down to "星集め", Z, Z on the first area.
    std::string script = "1 enter\n20 enter\n50 z\n55 down\n60 z\n65 z\n120-160 right\n";
    for (int f = 120; f <= 2400; f += 2) script += std::to_string(f) + " z\n";
    std::ofstream(dir.File("town.txt")) << script;
    std::string errors;
    ASSERT_EQ(RunReplay("--load 0 --seed 3 --frames 2500 --script " + dir.File("town.txt") + " --state " +
                            dir.File("state.jsonl") + " --state-every 1",
                        dir, errors),
              0)
        << errors;
    const auto lines = Lines(dir.File("state.jsonl"));
    std::size_t entered = 0, left = 0;
    bool fell = false, fired = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool inStage = Has(lines[i], "\"scene\":\"stage\"");
        if (inStage && entered == 0) entered = i;
        if (inStage) {
            fell = fell || Number(lines[i], "state", "\"poet\"") == 4;
            fired = fired || Number(lines[i], "notes") > 0;
        }
        if (entered > 0 && !inStage) {
            left = i;
            break;
        }
    }
    ASSERT_GT(entered, 0u) << "the town never led into an area";
    EXPECT_TRUE(Has(lines[entered], "\"area\":1")) << lines[entered];
    EXPECT_TRUE(Has(lines[entered - 1], "\"scene\":\"hub\"")) << lines[entered - 1];
    EXPECT_TRUE(fired);
    EXPECT_TRUE(fell);
    ASSERT_GT(left, entered) << "the stage was never left";
    EXPECT_TRUE(Has(lines[left], "\"scene\":\"hub\"")) << lines[left];
    EXPECT_EQ(Number(lines.back(), "stars"), 100) << lines.back();
}

TEST(StageE2E, BadStartValueIsRefused) {
    TempDir dir;
    for (const char* value : {"area:0", "area:7", "area:x", "stage:1", "area:", "boss:0", "boss:7", "boss"}) {
        std::string errors;
        EXPECT_EQ(RunReplay(std::string("--frames 2 --start ") + value, dir, errors), 2) << value;
        EXPECT_NE(errors.find("bad --start"), std::string::npos) << errors;
    }
}

TEST(StageE2E, EachAreaCanStartWithItsBossPresent) {
    const struct {
        int area;
        int bossKind;
    } cases[] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 14}};
    for (const auto& c : cases) {
        TempDir dir;
        std::string errors;
        const std::string start = "boss:" + std::to_string(c.area);
        ASSERT_EQ(RunReplay("--frames 20 --start " + start + " --state " + dir.File("s.jsonl"), dir, errors), 0) << errors;
        const auto lines = Lines(dir.File("s.jsonl"));
        ASSERT_FALSE(lines.empty()) << start;
        const std::string& last = lines.back();
        EXPECT_EQ(Number(last, "area"), c.area) << last;
        EXPECT_TRUE(Has(last, "\"gateOpen\":true")) << last;
        EXPECT_TRUE(Has(last, "\"bossTint\":true")) << last;
        // The boss's own entry in the enemy list, up to its closing brace.
        const std::size_t at = last.find("{\"kind\":" + std::to_string(c.bossKind) + ",");
        ASSERT_NE(at, std::string::npos) << last;
        const std::string entry = last.substr(at, last.find('}', at) - at);
        EXPECT_TRUE(Has(entry, "\"boss\":true")) << entry;
    }
}

TEST(StageE2E, NotesDefeatTheFinalCreatureAndClearTheGame) {
    TempDir dir;
    // The poet, knocked off the creature at the start, flies back level with it, turns left and
    // plays the Voice at it until it falls.
    std::string script = "60-93 up\n100-101 left\n";
    for (int f = 110; f <= 2300; f += 4) script += std::to_string(f) + " z\n";
    std::ofstream(dir.File("notes.txt")) << script;
    std::string errors;
    ASSERT_EQ(RunReplay("--frames 2300 --start boss:6 --script " + dir.File("notes.txt") + " --state " +
                            dir.File("s.jsonl") + " --state-every 10",
                        dir, errors),
              0)
        << errors;
    const auto lines = Lines(dir.File("s.jsonl"));
    ASSERT_GT(lines.size(), 200u);
    std::size_t gone = 0;  // the first line without the creature
    for (std::size_t i = 0; i < lines.size() && gone == 0; ++i)
        if (Has(lines[i], "\"enemies\":[]")) gone = i;
    ASSERT_GT(gone, 0u) << lines.back();
    EXPECT_LT(Number(lines[gone - 1], "hp", "\"kind\":14"), 100) << "worn down by the notes: " << lines[gone - 1];
    EXPECT_TRUE(Has(lines[gone], "\"gameCleared\":false")) << "not before its dying ends";
    EXPECT_TRUE(Has(lines.back(), "\"gameCleared\":true")) << lines.back();
    EXPECT_TRUE(Has(lines.back(), "\"scene\":\"stage\"")) << "the stage goes on until the poet leaves";
}

}  // namespace
