/*
 * Checks the command line parser against a table of argument lists, then the usage and version
 * texts. Each row is parsed on its own with a program name put in front, and the result is
 * compared field by field, or by its error text alone when the line is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, EachOptionAndEveryArgumentTheGameDoesNotKnow) {
    struct Case {
        std::vector<const char*> arguments;  // after the program's name
        Action action;
        bool frameStats;
        std::optional<bool> fullScreen;
        // Compared for refused rows only; in the other rows a text here is a remark for the
        // reader.
        const char* error;
        std::optional<Language> language = {};
        bool trace = false;
    };
    // The rows fix the precedence: an unknown argument or language refuses the line even beside
    // --help or --version, help beats version in either order, and of --window and --fullscreen
    // the later one holds. Control and non-ASCII bytes must come back in the error as a backslash,
    // x and two hex digits, so that a terminal shows them as text.
    const Case cases[] = {
        {{}, Action::Play, false, {}, ""},
        {{"--frame-stats"}, Action::Play, true, {}, ""},
        {{"--window", "--frame-stats"}, Action::Play, true, false, ""},
        {{"--trace", "--window"}, Action::Play, false, false, "", {}, true},
        {{"--window", "--fullscreen"}, Action::Play, false, true, "the last one counts"},
        {{"--help", "--nonsense"}, Action::Refused, false, {}, "unknown option \"--nonsense\""},
        {{"--nonsense", "--help"}, Action::Refused, false, {}, "unknown option \"--nonsense\""},
        {{"--version", "--bogus"}, Action::Refused, false, {}, "unknown option \"--bogus\""},
        {{"--help", "--language", "fr"}, Action::Refused, false, {}, "unknown language \"fr\" (ja or en)"},
        {{"--window", "--help"}, Action::Help, false, false, ""},
        {{"--version", "--help"}, Action::Help, false, {}, "help wins whatever the order"},
        {{"--trace", "--version"}, Action::Version, false, {}, "", {}, true},
        {{"--x\x1B[2J\x07\xFF"}, Action::Refused, false, {}, "unknown option \"--x\\x1B[2J\\x07\\xFF\""},
        {{"--language", "\x1B]0;x"}, Action::Refused, false, {}, "unknown language \"\\x1B]0;x\" (ja or en)"},
        {{"-h"}, Action::Help, false, {}, ""},
        {{"--version"}, Action::Version, false, {}, ""},
        {{"--frame-stats", "extra"}, Action::Refused, true, {}, "unknown option \"extra\""},
        {{"--frame-stats=1"}, Action::Refused, false, {}, "unknown option \"--frame-stats=1\""},
        {{"--language", "en"}, Action::Play, false, {}, "", Language::English},
        {{"--language=ja", "--window"}, Action::Play, false, false, "", Language::Japanese},
        {{"--language", "fr"}, Action::Refused, false, {}, "unknown language \"fr\" (ja or en)"},
        {{"--language=english"}, Action::Refused, false, {}, "unknown language \"english\" (ja or en)"},
        {{"--language"}, Action::Refused, false, {}, "--language needs ja or en"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"tessaloon"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string shown;
        for (const char* a : c.arguments) shown += std::string(" ") + a;
        SCOPED_TRACE("tessaloon" + shown);
        const CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(line.action, c.action);
        // A refused line promises nothing but its error, so the remaining columns of such a row
        // are not checked.
        if (c.action == Action::Refused) {
            EXPECT_EQ(line.error, c.error);
            continue;
        }
        EXPECT_EQ(line.frameStats, c.frameStats);
        EXPECT_EQ(line.fullScreen, c.fullScreen);
        EXPECT_EQ(line.language, c.language);
        EXPECT_EQ(line.trace, c.trace);
    }
}

TEST(CommandLineTest, TheUsageNamesEveryOption) {
    const std::string usage = Usage();
    for (const char* option : {"--fullscreen", "--window", "--language", "--frame-stats", "--trace", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // rfind with position 0 can match only at the start, which makes this a test of the prefix.
    EXPECT_EQ(VersionLine().rfind("tessaloon ", 0), 0u);
}

}  // namespace
