/*
 * Checks the conversions between code page 932 and UTF-8. Valid text has to come out the same in
 * both directions, while input that cannot be converted has to turn into a single replacement
 * character and leave its neighbours intact. Each table row becomes a test of its own, named by
 * the row's first field.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// A u8 literal holds char8_t, which does not convert to std::string, so its bytes are viewed as
// char.
std::string U8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

struct Pair {
    // Becomes part of the test's name, so it has to be unique in its table and made of letters and
    // digits.
    const char* name;
    std::string cp932;
    std::string utf8;
};

// Byte values from the code page table, so the compiler's own conversion is not what is tested.
class Cp932RoundTrip : public testing::TestWithParam<Pair> {};

TEST_P(Cp932RoundTrip, ConvertsBothWays) {
    EXPECT_EQ(Cp932ToUtf8(GetParam().cp932), GetParam().utf8);
    EXPECT_EQ(Utf8ToCp932(GetParam().utf8), GetParam().cp932);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932RoundTrip,
    testing::Values(
        // The first letter's second byte is 0x5C, the backslash in ASCII.
        Pair{"Title", "\x83\x5C\x83\x89\x83\x7E\x83\x8B\x83\x4A", U8(u8"ソラミルカ")},
        Pair{"MixedAscii", "Ver 0.8 \x83\x47\x83\x89\x81\x5B", U8(u8"Ver 0.8 エラー")},
        // Code page 932 readings that plain Shift-JIS gives differently.
        Pair{"WaveDash", "\x81\x60", U8(u8"～")},
        Pair{"CircledOne", "\x87\x40", U8(u8"①")},
        Pair{"Backslash", "a\\b", "a\\b"},
        Pair{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadInput {
    // The input is code page 932 in one suite and UTF-8 in the other.
    const char* name;
    std::string input;
    std::string expected;
};

class Cp932BadBytes : public testing::TestWithParam<BadInput> {};

TEST_P(Cp932BadBytes, BecomeReplacementCharacter) {
    EXPECT_EQ(Cp932ToUtf8(GetParam().input), GetParam().expected);
}

// 0x20 cannot follow a lead byte, so only 0x83 is replaced and the space survives.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Cp932BadBytes,
    testing::Values(BadInput{"LeadByteWithBadTrail", "A\x83\x20Z", U8(u8"A\uFFFD Z")},
                    BadInput{"LeadByteAtEnd", "AB\x83", U8(u8"AB\uFFFD")},
                    BadInput{"BadByteBetweenLetters", "\x83\x5C\xFF\x83\x89", U8(u8"ソ\uFFFDラ")}),
    [](const auto& info) { return std::string(info.param.name); });

class Utf8BadInput : public testing::TestWithParam<BadInput> {};

TEST_P(Utf8BadInput, BecomesQuestionMark) {
    EXPECT_EQ(Utf8ToCp932(GetParam().input), GetParam().expected);
}

// The replacement counts characters, not bytes: the four-byte emoji gives one question mark, and
// so do the two bytes left of a three-byte sequence.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8BadInput,
    testing::Values(BadInput{"CharacterWithoutShiftJisForm", U8(u8"a😀b"), "a?b"},
                    BadInput{"StrayContinuationByte", "a\x80" "b", "a?b"},
                    BadInput{"SequenceCutShort", "ab\xE3\x82", "ab?"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
