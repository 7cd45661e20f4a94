/*
 * Runs ForTerminal over a table of byte strings and compares each result exactly, then feeds the
 * expected text back in to show that a second pass changes nothing.
 */
#include "lang/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// What may drive a terminal is written as \xNN byte for byte; text, Japanese included, passes.
TEST(TerminalTextTest, ControlBytesAndBrokenUtf8AreEscapedTextPasses) {
    // The s suffix keeps the text after the NUL, which a plain literal would lose. The CSI literal
    // is split because a hex escape would otherwise take in the digits of 31m.
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text", "/home/ann/lang/en.po", "/home/ann/lang/en.po"},
        {"Japanese and a four-byte character", "\xE6\x98\x9F/\xF0\x9F\x8E\xB5", "\xE6\x98\x9F/\xF0\x9F\x8E\xB5"},
        {"an escape sequence", "\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
        {"newline, tab, carriage return, DEL", "a\nb\tc\rd\x7F", "a\\x0Ab\\x09c\\x0Dd\\x7F"},
        {"a NUL inside", "a\0b"s, "a\\x00b"},
        {"a C1 control (CSI) as UTF-8", "\xC2\x9B" "31m", "\\xC2\\x9B31m"},
        {"a byte that starts nothing", "\xFF\xFE", "\\xFF\\xFE"},
        {"a character cut short, then text", "\xE6\x98/", "\\xE6\\x98/"},
        {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a stray continuation byte", "x\x9By", "x\\x9By"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ForTerminal(c.in), c.out);
        // This holds only while a backslash passes as ordinary text.
        EXPECT_EQ(ForTerminal(c.out), c.out) << "escaped once is escaped for good";
    }
}

}  // namespace
