#include <gtest/gtest.h>

#include <vector>

#include "app/game_random.h"

namespace {

TEST(GameRandomTest, ValuesStayInTheRulesRangeAndCoverIt) {
    GameRandom random;
    random.Seed(20261214);
    int low = GameRandom::kMax, high = 0;
    std::vector<int> buckets(8, 0);
    for (int i = 0; i < 200000; ++i) {
        const int v = random.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, GameRandom::kMax);
        low = std::min(low, v);
        high = std::max(high, v);
        ++buckets[v / 4096];
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, GameRandom::kMax);
    // Modulo ranges in the rules assume a flat spread: each eighth within 5% of its share.
    for (int count : buckets) EXPECT_NEAR(count, 25000, 1250);
}

TEST(GameRandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    GameRandom a, b, c;
    a.Seed(7);
    b.Seed(7);
    c.Seed(8);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 64; ++i) {
        sa.push_back(a.Next());
        sb.push_back(b.Next());
        sc.push_back(c.Next());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Reseeding starts the sequence over.
    a.Seed(7);
    EXPECT_EQ(a.Next(), sa[0]);
}

TEST(GameRandomTest, KnownFirstValuesOfTheClassicGenerator) {
    // The classic generator seeded with 1 starts 41, 18467, 6334.
    GameRandom random;
    random.Seed(1);
    EXPECT_EQ(random.Next(), 41);
    EXPECT_EQ(random.Next(), 18467);
    EXPECT_EQ(random.Next(), 6334);
}

}  // namespace
