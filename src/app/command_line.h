#pragma once
#include <optional>
#include <string>

#include "lang/language.h"

// What the player asked for on the command line. Each choice overrides the settings file for
// this run only. Any argument the game does not know refuses the whole line, --help or
// --version beside it or not.
struct CommandLine {
    enum class Action { Play, Help, Version, Refused };
    Action action = Action::Play;
    // For Refused: what was wrong, for standard error before the usage; the argument it quotes
    // is escaped for the terminal.
    std::string error;
    bool frameStats = false;
    // Each read of a streamed sound, one line on standard output.
    bool trace = false;
    std::optional<bool> fullScreen;
    std::optional<Language> language;
};

CommandLine ParseCommandLine(int argc, const char* const argv[]);
// The usage text, for --help (standard output) and a refused command line (standard error).
std::string Usage();
// "tessaloon VERSION".
std::string VersionLine();
// The exit status of a refused command line, as usage errors have it.
constexpr int kUsageExitStatus = 2;
