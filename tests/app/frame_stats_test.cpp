/*
 * Checks how per-scene frame timings are gathered and turned into figures. Frames and the
 * intervals between them are fed in separately, so each has its own count. Summarise reduces them
 * to a median, a 95th percentile, the longest and the share over 20 ms, and FrameStatsLine turns
 * that summary into one line of text. Clear comes between scenes, so that one scene's figures
 * don't leak into the next.
 */
#include "app/frame_stats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FrameStatsTest, SummarisesTheIntervalsOfAScene) {
    struct Case {
        const char* name;
        std::vector<double> intervals;
        double median, p95, longest, overPercent;
    };
    std::vector<double> oneToHundred;
    // Pushed in descending order, so the figures come out right only if Summarise does its own
    // ordering. The values 21 to 100 are over 20 ms, hence 80 %.
    for (int i = 100; i >= 1; --i) oneToHundred.push_back(i);
    std::vector<double> oneSlowInTwenty(19, 15.0);
    oneSlowInTwenty.insert(oneSlowInTwenty.begin() + 7, 40.0);
    const Case cases[] = {
        {"one interval", {16.0}, 16.0, 16.0, 16.0, 0.0},
        {"odd count, out of order", {17.0, 15.0, 16.0}, 16.0, 17.0, 17.0, 0.0},
        {"even count: the middle two averaged", {30.0, 15.0, 17.0, 16.0}, 16.5, 30.0, 30.0, 25.0},
        // The 95th percentile of twenty is the 19th: one slow frame in twenty stays out of it.
        {"one slow frame in twenty", oneSlowInTwenty, 15.0, 15.0, 40.0, 5.0},
        {"exactly 20 ms is not over", {20.0, 20.5}, 20.25, 20.5, 20.5, 50.0},
        {"1 to 100 ms", oneToHundred, 50.5, 95.0, 100.0, 80.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStats stats;
        for (double ms : c.intervals) {
            stats.AddFrame();
            stats.AddInterval(ms);
        }
        const FrameStats::Summary summary = stats.Summarise();
        EXPECT_EQ(summary.frames, static_cast<int>(c.intervals.size()));
        EXPECT_EQ(summary.intervals, static_cast<int>(c.intervals.size()));
        EXPECT_DOUBLE_EQ(summary.medianMs, c.median);
        EXPECT_DOUBLE_EQ(summary.p95Ms, c.p95);
        EXPECT_DOUBLE_EQ(summary.longestMs, c.longest);
        EXPECT_DOUBLE_EQ(summary.overPercent, c.overPercent);
    }
}

// Had the 90 ms interval survived Clear, the longest would be 90 and the counts 3 and 2.
TEST(FrameStatsTest, ClearStartsTheNextSceneEmpty) {
    FrameStats stats;
    stats.AddFrame();
    stats.AddInterval(90.0);
    stats.Clear();
    stats.AddFrame();
    stats.AddFrame();
    stats.AddInterval(15.0);
    const FrameStats::Summary summary = stats.Summarise();
    EXPECT_EQ(summary.frames, 2);
    EXPECT_EQ(summary.intervals, 1);
    EXPECT_DOUBLE_EQ(summary.longestMs, 15.0);
}

TEST(FrameStatsTest, LineNamesTheSceneAndItsFigures) {
    FrameStats stats;
    // Sorted, the middle two are 15.2 and 16.4, which average 15.80; only 31.0 of the four is over
    // 20 ms, hence 25 %.
    for (double ms : {15.2, 15.0, 16.4, 31.0}) {
        stats.AddFrame();
        stats.AddInterval(ms);
    }
    EXPECT_EQ(FrameStatsLine("area 6", stats.Summarise()),
              "frame stats: area 6: 4 frames, interval median 15.80 ms, 95th percentile 31.00 ms, longest 31.00 ms, "
              "over 20 ms 25.0 %");
    // A frame without an interval leaves nothing to measure, so the line ends after the frame
    // count.
    FrameStats single;
    single.AddFrame();
    EXPECT_EQ(FrameStatsLine("title", single.Summarise()), "frame stats: title: 1 frames");
}

}  // namespace
