/*
 * Checks how the game picks its language from environment variables and how it finds and reads the
 * translation catalogue, without touching the real system. A fake of the platform's files answers
 * out of two maps: a test fills them, hands the fake to SystemLanguage or ReadCatalogueFile, and
 * compares the language, the lookup or the first problem reported. Each case builds its own fake,
 * so no variable or file carries over to the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/catalogue_file.h"
#include "lang/language.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

// The environment and the files a test gives the game.
class FakeFiles : public platform::Files {
public:
    std::map<std::string, std::string> environment;
    std::map<std::string, std::string> files;

    // The catalogue tests expect /opt/tessaloon/share/tessaloon/ to be worked out from this
    // folder, so a change here must be repeated in their paths.
    std::string executable = "/opt/tessaloon/games/";

    std::string ExecutableDirectory() override { return executable; }
    std::string CurrentDirectory() override { return "/home/ann"; }
    bool IsDirectory(const std::string&) override { return false; }
    bool Exists(const std::string& path) override { return files.count(path) > 0; }
    std::string ResolveCase(const std::string& path) override { return path; }
    // An unset variable and one set to nothing both come back empty, so the code under test cannot
    // tell them apart.
    std::string Environment(const std::string& name) override {
        const auto found = environment.find(name);
        return found == environment.end() ? "" : found->second;
    }
    platform::SmallFileRead ReadSmallFile(const std::string& path, std::size_t limit,
                                          std::vector<std::uint8_t>& bytes) override {
        const auto found = files.find(path);
        if (found == files.end()) return platform::SmallFileRead::Missing;
        // A file longer than the limit is cut and still reported as Read; only the number of bytes
        // tells the caller that it was large.
        bytes.assign(found->second.begin(), found->second.begin() + std::min(limit, found->second.size()));
        return platform::SmallFileRead::Read;
    }
};

TEST(LanguageTest, TheSystemsLanguageComesFromTheFirstVariableThatIsSet) {
    struct Case {
        std::map<std::string, std::string> environment;
        Language language;
    };
    // Together the rows fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, with empty variables
    // passed over. Names are matched whole, not by their beginning: C and POSIX mean English with
    // or without an encoding, but CA and eng fall back to Japanese, as does an unknown language or
    // no variable at all. Of a list such as en_GB:ja the first entry decides.
    const Case cases[] = {
        {{}, Language::Japanese},
        {{{"LANG", "en_GB.UTF-8"}}, Language::English},
        {{{"LANG", "ja_JP.UTF-8"}}, Language::Japanese},
        {{{"LANG", "C.UTF-8"}}, Language::English},
        {{{"LANG", "C"}}, Language::English},
        {{{"LC_ALL", "POSIX"}, {"LANG", "ja_JP.UTF-8"}}, Language::English},
        {{{"LANG", "POSIX.UTF-8"}}, Language::English},
        {{{"LANG", "CA"}}, Language::Japanese},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "C.UTF-8"}}, Language::Japanese},
        {{{"LANG", "de_DE.UTF-8"}}, Language::Japanese},
        {{{"LANG", "en"}}, Language::English},
        {{{"LANG", "eng"}}, Language::Japanese},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, Language::English},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, Language::Japanese},
        {{{"LANGUAGE", "en_GB:ja"}, {"LC_ALL", "ja_JP.UTF-8"}}, Language::English},
        {{{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, Language::Japanese},
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_US@euro"}}, Language::English},
    };
    for (const Case& c : cases) {
        FakeFiles files;
        files.environment = c.environment;
        // The rows have no names, so a failure is told apart by its variables.
        std::string shown;
        for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
        EXPECT_EQ(SystemLanguage(files), c.language) << shown;
    }
}

TEST(LanguageTest, TheCatalogueIsFoundBesideTheGameOrInstalledAndItsProblemsAreNamed) {
    const std::string beside = "/opt/tessaloon/games/lang/en.po";
    const std::string installed = "/opt/tessaloon/share/tessaloon/lang/en.po";
    const std::string good = "msgid \"" + testing_support::Utf8("歌") + "\"\nmsgstr \"Voice\"\n";
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        bool translates;
        std::string problem;  // part of the first problem; empty for none
    };
    const Case cases[] = {
        {"beside the game", {{beside, good}}, true, ""},
        {"installed", {{installed, good}}, true, ""},
        {"beside the game first", {{beside, good}, {installed, "damaged\n"}}, true, ""},
        {"missing", {}, false, "missing file lang/en.po; looked in: /opt/tessaloon/games/, /opt/tessaloon/share/tessaloon/"},
        {"damaged, its sound entries kept", {{beside, "\"stray\n" + good}}, true, "lang/en.po:1: "},
        {"too large", {{beside, std::string(5u << 20, '#')}}, false, "too large"},
        {"empty", {{beside, ""}}, false, "tessaloon: " + beside + " holds no translation; the texts stay Japanese"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFiles files;
        files.files = c.files;
        const Catalogue::Read read = ReadCatalogueFile(files, Language::English);
        EXPECT_EQ(read.catalogue.Find("歌") != nullptr, c.translates);
        if (c.problem.empty()) {
            EXPECT_TRUE(read.problems.empty()) << read.problems.front();
            continue;
        }
        // An assertion, as front() on an empty list is undefined; it ends the whole test, so later
        // cases do not run.
        ASSERT_FALSE(read.problems.empty());
        EXPECT_NE(read.problems.front().find(c.problem), std::string::npos) << read.problems.front();
    }
}

// The game's folder comes from outside: a name with a terminal's escape in it is shown escaped,
// in every message about the catalogue.
TEST(LanguageTest, TheCataloguesPathIsShownEscaped) {
    const std::string folder = "/opt/\x1B]0;x\x07\xFF/games/";
    // The control bytes 1B and 07 and the byte FF, which is never valid in UTF-8, become visible
    // text, while the printable ]0;x between them stays.
    const std::string shown = "/opt/\\x1B]0;x\\x07\\xFF/games/";
    const struct {
        const char* what;
        std::map<std::string, std::string> files;
        std::string problem;
    } cases[] = {
        {"missing", {}, "tessaloon: missing file lang/en.po; looked in: " + shown + ", /opt/\\x1B]0;x\\x07\\xFF/share/tessaloon/"},
        {"damaged", {{folder + "lang/en.po", "nonsense\n"}}, "tessaloon: " + shown + "lang/en.po:1: not a catalogue line"},
        {"too large", {{folder + "lang/en.po", std::string(5u << 20, '#')}},
         "tessaloon: " + shown + "lang/en.po is too large for a catalogue; the texts stay Japanese"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFiles files;
        files.executable = folder;
        files.files = c.files;
        const Catalogue::Read read = ReadCatalogueFile(files, Language::English);
        ASSERT_FALSE(read.problems.empty());
        // Compares the beginning instead of searching, so no raw copy of the folder can come
        // before the escaped one.
        EXPECT_EQ(read.problems.front().substr(0, c.problem.size()), c.problem);
    }
}

}  // namespace
