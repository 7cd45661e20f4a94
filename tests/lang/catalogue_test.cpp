/*
 * Checks how translations are read from PO text and looked up afterwards. Catalogue::Parse takes
 * the text and a file name and returns the usable entries together with a list of problems, so a
 * damaged entry loses its own translation and leaves its neighbours. Find gives a pointer to a
 * translation, or null when there is none. Texts sits on top: Tr returns the translation, or the
 * text it was asked for when the catalogue lacks one. Lookups use the source literals as they
 * stand, while Japanese text put into a catalogue goes through Utf8 first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/catalogue.h"
#include "lang/texts.h"
#include "test_support.h"

namespace {

using testing_support::Utf8;

// A catalogue's text: the header, then the entries as a translator's tool writes them.
std::string Po(const std::string& entries) {
    return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + entries;
}

// Each case: a catalogue, the translations it must give (source text in Shift-JIS, then the
// translation; nullptr for none) and the line of the problem it must name (0: none).
TEST(CatalogueTest, ReadsWhatTranslatorsWriteAndLeavesOutWhatIsDamaged) {
    struct Expect {
        const char* source;
        const char* translation;
    };
    struct Case {
        const char* what;
        std::string po;
        std::vector<Expect> expect;
        int problemLine;
    };
    // A refused translation is named by its msgid line, 5 for the first entry, but an unclosed
    // string by the line it stands on, 6. Where a second entry follows a damaged one, it must
    // still give Voice. In the escapes row \101 is octal for A and \x42 hexadecimal for B. The raw
    // NUL is added as a one-character std::string, because a NUL inside a literal would end the
    // text being appended. The encoding row writes its own header instead of calling Po, since the
    // header is what it tests.
    const Case cases[] = {
        {"one entry", Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"Town\"\n"), {{"町", "Town"}}, 0},
        {"strings continued over lines, escapes",
         Po("msgid \"\"\n\"" + Utf8("はい") + "\\n\"\n\"" + Utf8("いいえ") + "\"\nmsgstr \"\"\n\"Yes\\n\"\n\"\\\"No\\\"\\t\\101\\x42\"\n"),
         {{"はい\nいいえ", "Yes\n\"No\"\tAB"}}, 0},
        {"untranslated, fuzzy, context and plural entries do not count",
         Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"\"\n\n#, fuzzy\nmsgid \"" + Utf8("星") + "\"\nmsgstr \"Star\"\n\n"
            "msgctxt \"menu\"\nmsgid \"" + Utf8("お店") + "\"\nmsgstr \"Shop\"\n\n"
            "msgid \"%d" + Utf8("コ") + "\"\nmsgid_plural \"%d" + Utf8("コ") + "\"\nmsgstr[0] \"%d\"\n\n"
            "msgid \"" + Utf8("歌") + "\"\nmsgstr \"Voice\"\n"),
         {{"町", nullptr}, {"星", nullptr}, {"お店", nullptr}, {"歌", "Voice"}}, 0},
        {"an unclosed string loses its entry only",
         Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"Town\n\nmsgid \"" + Utf8("歌") + "\"\nmsgstr \"Voice\"\n"),
         {{"町", nullptr}, {"歌", "Voice"}}, 6},
        {"a translation that reads other arguments is refused",
         Po("msgid \"" + Utf8("星 %dコ") + "\"\nmsgstr \"%s stars\"\n\nmsgid \"" + Utf8("歌") + "\"\nmsgstr \"Voice\"\n"),
         {{"星 %dコ", nullptr}, {"歌", "Voice"}}, 5},
        {"a translation with an argument its source does not pass is refused",
         Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"Town %s\"\n"), {{"町", nullptr}}, 5},
        {"%% is no argument", Po("msgid \"100%%\"\nmsgstr \"100%% sure\"\n"), {{"100%%", "100%% sure"}}, 0},
        {"a NUL written \\0 in a translation is refused",
         Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"Town\\0gate\"\n\nmsgid \"" + Utf8("歌") + "\"\nmsgstr \"Voice\"\n"),
         {{"町", nullptr}, {"歌", "Voice"}}, 5},
        {"a NUL written \\000 in a translation is refused", Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"\\000Town\"\n"),
         {{"町", nullptr}}, 5},
        {"a raw NUL byte in a translation is refused",
         Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"To" + std::string(1, '\0') + "wn\"\n"), {{"町", nullptr}}, 5},
        {"a NUL in a source text is refused", Po("msgid \"" + Utf8("町") + "\\x00\"\nmsgstr \"Town\"\n"),
         {{"町", nullptr}}, 5},
        {"a character the game cannot show is refused",
         Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"Caf\xC3\xA9\"\n"), {{"町", nullptr}}, 5},
        {"a catalogue in another encoding is named",
         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", {}, 1},
        {"a line that belongs to no entry",
         Po("msgid \"" + Utf8("歌") + "\"\nmsgstr \"Voice\"\nnonsense\n"), {{"歌", "Voice"}}, 7},
        {"a msgid without its msgstr", Po("msgid \"" + Utf8("歌") + "\"\n"), {{"歌", nullptr}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Catalogue::Read read = Catalogue::Parse(c.po, "en.po");
        for (const Expect& e : c.expect) {
            const std::string* found = read.catalogue.Find(e.source);
            if (!e.translation) {
                EXPECT_EQ(found, nullptr) << e.source;
                continue;
            }
            ASSERT_NE(found, nullptr) << e.source;
            EXPECT_EQ(*found, e.translation);
        }
        if (c.problemLine == 0) {
            // Untranslated, fuzzy, context and plural entries are passed over without a problem.
            // The message is evaluated only when the check fails, so front() then has an element.
            EXPECT_TRUE(read.problems.empty()) << read.problems.front();
        } else {
            ASSERT_FALSE(read.problems.empty());
            // rfind with position 0 matches only at the start, so file name and line are checked
            // and the wording is left open. Only the first problem is looked at, since a catalogue
            // left with nothing adds another at the end.
            EXPECT_EQ(read.problems.front().rfind("en.po:" + std::to_string(c.problemLine) + ": ", 0), 0u)
                << read.problems.front();
        }
    }
}

// A translation's conversions must be its source text's exactly: a different width, flag,
// precision, length or letter, or another order, refuses the entry and names both.
TEST(CatalogueTest, ATranslationKeepsItsSourcesConversionsExactly) {
    // %% is no conversion and may be added freely, while a lone % counts as one and is named as
    // such. %i is refused for %d although printf treats them alike, because the conversions must
    // match as written.
    const struct {
        const char* source;
        const char* translation;
        const char* problem;  // after "en.po:5: "; nullptr when the entry is taken
    } cases[] = {
        {"%s（押したまま）", "%s (held)", nullptr},
        {"%s／ボタン%d", "%s / button %d", nullptr},
        {"星 %3dコ", "%3d stars (%% off)", nullptr},
        {"%s（押したまま）", "%999999999s (held)",
         "the translation's % conversions (%999999999s) are not the source text's (%s)"},
        {"星 %dコ", "%-d stars", "the translation's % conversions (%-d) are not the source text's (%d)"},
        {"%.2f秒", "%.9f s", "the translation's % conversions (%.9f) are not the source text's (%.2f)"},
        {"星 %dコ", "%ld stars", "the translation's % conversions (%ld) are not the source text's (%d)"},
        {"星 %dコ", "%i stars", "the translation's % conversions (%i) are not the source text's (%d)"},
        {"%s／ボタン%d", "button %d: %s", "the translation's % conversions (%d %s) are not the source text's (%s %d)"},
        {"星 %dコ", "stars", "the translation's % conversions (none) are not the source text's (%d)"},
        {"星 %dコ", "stars %", "the translation's % conversions (%) are not the source text's (%d)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.translation);
        // The second entry keeps the catalogue from ending up empty. Without it a refusal would
        // bring the catalogue's own problem as well, and the comparison with exactly one problem
        // would fail.
        const Catalogue::Read read = Catalogue::Parse(
            Po("msgid \"" + Utf8(c.source) + "\"\nmsgstr \"" + c.translation + "\"\n\nmsgid \"" + Utf8("歌") +
               "\"\nmsgstr \"Voice\"\n"),
            "en.po");
        const std::string* found = read.catalogue.Find(c.source);
        if (!c.problem) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, c.translation);
            EXPECT_TRUE(read.problems.empty()) << read.problems.front();
            continue;
        }
        EXPECT_EQ(found, nullptr);
        EXPECT_EQ(read.problems, std::vector<std::string>{std::string("en.po:5: ") + c.problem});
    }
}

// A catalogue that gives nothing is named, so an empty or wholly refused file is not silently Japanese.
TEST(CatalogueTest, ACatalogueWithNoTranslationIsNamed) {
    const std::string unusable = "en.po holds no translation; the texts stay Japanese";
    // A refused entry adds one problem and a catalogue left with nothing adds one more, hence 2
    // for "Town %s". An empty msgstr is no problem in itself, hence 1 for that row.
    const struct {
        const char* what;
        std::string po;
        std::size_t problems;  // the last is the catalogue's own, when it holds nothing
    } cases[] = {
        {"an empty file", "", 1},
        {"the header only", Po(""), 1},
        {"nothing translated yet", Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"\"\n"), 1},
        {"every entry refused", Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"Town %s\"\n"), 2},
        {"one entry it can use", Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"Town\"\n"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Catalogue::Read read = Catalogue::Parse(c.po, "en.po");
        ASSERT_EQ(read.problems.size(), c.problems);
        if (c.problems > 0) {
            EXPECT_EQ(read.problems.back(), unusable);
        }
    }
}

TEST(CatalogueTest, TextsFallBackToTheGamesOwn) {
    Catalogue::Read read = Catalogue::Parse(Po("msgid \"" + Utf8("町") + "\"\nmsgstr \"Town\"\n"), "en.po");
    Texts texts;
    EXPECT_STREQ(texts.Tr("町"), "町") << "Japanese needs no catalogue";
    // The catalogue is moved into texts, so read.catalogue is not to be used for lookups after
    // this.
    texts.Use(Language::English, std::move(read.catalogue));
    EXPECT_STREQ(texts.Tr("町"), "Town");
    EXPECT_STREQ(texts.Tr("歌"), "歌") << "a text the catalogue lacks stays as the game has it";
    EXPECT_STREQ(texts.Tr(""), "");
    texts.Use(Language::Japanese);
    EXPECT_STREQ(texts.Tr("町"), "町");
}

}  // namespace
