#include "lang/screen_format.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "bounded_call.h"

namespace {

// A width or precision beyond the buffer is held to it: the same text is shown, at once. (A
// width of a billion pads for seconds before snprintf can cut it.)
TEST(ScreenFormatTest, WidthsAndPrecisionsBeyondTheBufferCostNothingAndShowTheSame) {
    enum class Argument { Text, Number, Real };
    const std::string spaces(63, ' ');
    const struct {
        const char* format;
        Argument argument;
        std::string shown;
    } cases[] = {
        {"%999999999s (held)", Argument::Text, spaces},
        {"%-999999999s|", Argument::Text, "x" + spaces.substr(1)},
        {"%099999999999999999999d", Argument::Number, std::string(63, '0')},
        {"%.999999999f", Argument::Real, "1." + std::string(61, '0')},
        {"%5s|%%999999999s", Argument::Text, "    x|%999999999s"},
        {"%1$8s|%1$.1s", Argument::Text, "       x|x"},
        {"%.3d star", Argument::Number, "000 star"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Shared with the formatting thread, which may outlive the test if it never returns.
        const auto out = std::make_shared<std::array<char, 64>>();
        const bool quick = testing_support::FinishesWithin(
            [out, format = c.format, argument = c.argument] {
                switch (argument) {
                    case Argument::Text: FormatForScreen(out->data(), out->size(), format, "x"); break;
                    case Argument::Number: FormatForScreen(out->data(), out->size(), format, 0); break;
                    case Argument::Real: FormatForScreen(out->data(), out->size(), format, 1.0); break;
                }
            },
            1000);
        ASSERT_TRUE(quick);
        EXPECT_EQ(std::string(out->data()), c.shown);
    }
}

}  // namespace
