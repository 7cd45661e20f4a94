// The output's limit on the sum of its sources.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/audio_output.h"

namespace {

using platform::kLimitCeiling;
using platform::kLimitKnee;
using platform::LimitSum;

constexpr std::int32_t kFullScale = 32767;

struct LimitCase {
    const char* what;
    std::int32_t sum;
    std::int32_t lowest;  // the limited sample lies in [lowest, highest]
    std::int32_t highest;
};

TEST(AudioLimitTest, SumsBelowTheKneePassExactlyAndLouderOnesStayUnderFullScale) {
    constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
    const LimitCase cases[] = {
        {"silence", 0, 0, 0},
        {"a quiet sample", 1000, 1000, 1000},
        {"a quiet negative sample", -1000, -1000, -1000},
        {"-3 dBFS exactly", kLimitKnee, kLimitKnee, kLimitKnee},
        {"-3 dBFS exactly, negative", -kLimitKnee, -kLimitKnee, -kLimitKnee},
        {"one step over the knee keeps its step", kLimitKnee + 1, kLimitKnee + 1, kLimitKnee + 1},
        {"one voice at full scale is softened", kFullScale, kLimitKnee + 4000, kLimitKnee + 5500},
        {"two voices at full scale", 2 * kFullScale, kLimitKnee + 7000, kFullScale - 1000},
        {"twenty voices at full scale", 20 * kFullScale, kFullScale - 600, kFullScale - 1},
        {"twenty voices at full scale, negative", -20 * kFullScale, -kFullScale + 1, -kFullScale + 600},
        {"the largest sum", kInt32Max, kLimitCeiling, kLimitCeiling},
        {"the smallest sum", kInt32Min, -kLimitCeiling, -kLimitCeiling},
    };
    for (const LimitCase& c : cases) {
        const std::int32_t limited = LimitSum(c.sum);
        EXPECT_GE(limited, c.lowest) << c.what;
        EXPECT_LE(limited, c.highest) << c.what;
    }
}

// Every sum from far below to far above full scale: exact within the knee; above it rising one
// step at a time at most (no jump at the knee or anywhere else), never falling, the same for
// negative sums, and never at full scale.
TEST(AudioLimitTest, TheBendIsContinuousMonotonicAndSymmetric) {
    EXPECT_LT(kLimitCeiling, kFullScale);
    std::int32_t previous = LimitSum(0);
    for (std::int32_t sum = 1; sum <= 4'000'000; ++sum) {
        const std::int32_t limited = LimitSum(sum);
        if (sum <= kLimitKnee) {
            ASSERT_EQ(limited, sum) << "changed under the knee";
        }
        ASSERT_GE(limited, previous) << "fell at " << sum;
        ASSERT_LE(limited - previous, 1) << "jumped at " << sum;
        ASSERT_LE(limited, kLimitCeiling) << sum;
        ASSERT_EQ(LimitSum(-sum), -limited) << sum;
        previous = limited;
    }
    EXPECT_GT(previous, kLimitCeiling - 30) << "four million should come close to the ceiling";
}

}  // namespace
