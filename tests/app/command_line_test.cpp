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
        const char* error;
        std::optional<Language> language = {};
    };
    const Case cases[] = {
        {{}, Action::Play, false, {}, ""},
        {{"--frame-stats"}, Action::Play, true, {}, ""},
        {{"--window", "--frame-stats"}, Action::Play, true, false, ""},
        {{"--window", "--fullscreen"}, Action::Play, false, true, "the last one counts"},
        {{"--help", "--nonsense"}, Action::Help, false, {}, ""},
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
        if (c.action == Action::Refused) {
            EXPECT_EQ(line.error, c.error);
            continue;
        }
        EXPECT_EQ(line.frameStats, c.frameStats);
        EXPECT_EQ(line.fullScreen, c.fullScreen);
        EXPECT_EQ(line.language, c.language);
    }
}

TEST(CommandLineTest, TheUsageNamesEveryOption) {
    const std::string usage = Usage();
    for (const char* option : {"--fullscreen", "--window", "--language", "--frame-stats", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(VersionLine().rfind("tessaloon ", 0), 0u);
}

}  // namespace
