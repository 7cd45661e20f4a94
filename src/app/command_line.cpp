/*
 * Turns the program's arguments into a CommandLine and supplies the usage and version texts.
 * Options are read from left to right into one result; the first that is refused ends the reading,
 * while help and version are only noted and settled after the last argument. Nothing is printed
 * here: the caller acts on the action it gets back.
 */
#include "app/command_line.h"

#include "lang/terminal_text.h"

namespace {

constexpr const char* kVersion = "0.8";

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
    CommandLine line;
    // Every argument is checked before anything is done, so the order of the arguments never
    // decides whether the line is refused.
    bool help = false;
    bool version = false;
    // Hands back a copy of line, so options accepted before the refused one are still set in it;
    // the action has to be looked at first.
    const auto refuse = [&line](const std::string& why) {
        line.action = CommandLine::Action::Refused;
        line.error = why;
        return line;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--frame-stats") {
            line.frameStats = true;
        } else if (argument == "--trace") {
            line.trace = true;
        } else if (argument == "--fullscreen") {
            line.fullScreen = true;
        } else if (argument == "--window") {
            line.fullScreen = false;
        } else if (argument == "--language" || argument.rfind("--language=", 0) == 0) {
            // "--language" has 10 characters, so in "--language=en" the code starts at index 11.
            // For a bare "--language=" index 11 is the end of the text and gives an empty code.
            std::string code = argument.size() > 10 ? argument.substr(11) : "";
            if (argument.size() == 10) {
                if (i + 1 == argc || !argv[i + 1]) return refuse("--language needs ja or en");
                // Takes the next argument whatever it looks like and steps past it: in "--language
                // --help" the code is "--help".
                code = argv[++i];
            }
            line.language = LanguageFromCode(code);
            if (!line.language) return refuse("unknown language \"" + ForTerminal(code) + "\" (ja or en)");
        } else {
            return refuse("unknown option \"" + ForTerminal(argument) + "\"");
        }
    }
    // Help wins when both were given.
    if (help) line.action = CommandLine::Action::Help;
    else if (version) line.action = CommandLine::Action::Version;
    return line;
}

std::string Usage() {
    return "Usage: tessaloon [OPTION]...\n"
           "Play Tessaloon.\n"
           "\n"
           "  --fullscreen       start in full screen (the default)\n"
           "  --window           start in a window\n"
           "  --language LANG    the texts in ja (Japanese) or en (English)\n"
           "  --frame-stats      print each scene's frame times on standard error\n"
           "  --trace            print each read of a streamed sound on standard output\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "\n"
           "These override the settings file ($XDG_CONFIG_HOME/tessaloon/settings.ini) for this run.\n";
}

std::string VersionLine() { return std::string("tessaloon ") + kVersion; }
