// The autoplayer through tessaloon-replay on the generated data: a clear of area 1, the same
// play again from the same seed, and a stall that names its screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"

namespace {

using namespace testing_support;

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

RunResult Autoplay(const std::string& args, const TempDir& dir) {
    const std::filesystem::path data = std::filesystem::path(TESS_REPLAY).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().extension() != ".sts") continue;
        std::error_code ignored;
        std::filesystem::create_symlink(entry.path(), std::filesystem::path(dir.Path()) / entry.path().filename(), ignored);
    }
    const std::string command = std::string(TESS_REPLAY) + " --dir " + dir.Path() + " --autoplay " + args + " >" +
                                dir.File("out.txt") + " 2>" + dir.File("err.txt");
    const int raw = std::system(command.c_str());
    RunResult run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(dir.File("out.txt"));
    run.err = ReadText(dir.File("err.txt"));
    return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string LastLine(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

// The autoplayer's own line of the output (the game prints lines of its own there too).
std::string AutoplayLine(const std::string& out) {
    const std::size_t at = out.find("autoplay:");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

// The autoplayer clears area 1 without a fall and is back in the town with stars credited,
// and the same seed plays the same game frame for frame.
TEST(AutoplayE2E, ClearsAreaOneTheSameWayTwice) {
    TempDir first, second;
    const std::string args = "--start area:1 --seed 11 --frames 8000 --state-every 25 --state ";
    const RunResult a = Autoplay(args + first.File("state.jsonl"), first);
    ASSERT_EQ(a.status, 0) << a.err;
    const std::string report = AutoplayLine(a.out);
    EXPECT_TRUE(Has(report, "autoplay: finished")) << a.out;
    EXPECT_TRUE(Has(report, "clears 1, downs 0")) << report;
    const std::string states = ReadText(first.File("state.jsonl"));
    const std::string last = LastLine(states);
    EXPECT_TRUE(Has(last, "\"scene\":\"hub\"")) << last;
    EXPECT_FALSE(Has(last, "\"stars\":0,")) << last;

    const RunResult b = Autoplay(args + second.File("state.jsonl"), second);
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(AutoplayLine(a.out), AutoplayLine(b.out));
    EXPECT_EQ(states, ReadText(second.File("state.jsonl")));
}

TEST(AutoplayE2E, AStallEndsTheRunNamingTheScreen) {
    TempDir dir;
    // No creature can fall within 40 frames of the start, so nothing moves on.
    const RunResult run = Autoplay("--start area:1 --seed 3 --stall-frames 40 --frames 2000", dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Has(run.err, "autoplay: stalled on the stage of area 1")) << run.err;
}

TEST(AutoplayE2E, RunningOutOfFramesIsNotAFinish) {
    TempDir dir;
    const RunResult run = Autoplay("--seed 5 --frames 300", dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Has(run.err, "autoplay: stopped before the end")) << run.err;
}

}  // namespace
