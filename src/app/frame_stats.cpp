/*
 * Boils the recorded frame intervals down to a few figures and words them as one line. Summarise
 * sorts a copy and changes nothing, so it can be asked at any time; Clear is what empties the
 * record.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

FrameStats::Summary FrameStats::Summarise() const {
    Summary summary;
    summary.frames = frames_;
    summary.backlogsDropped = backlogsDropped_;
    summary.droppedMs = droppedMs_;
    summary.intervals = static_cast<int>(intervals_.size());
    // A scene with a single frame has no interval: the figures stay zero, and the indexing below
    // needs at least one element.
    if (intervals_.empty()) return summary;
    std::vector<double> sorted = intervals_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // An even count takes the mean of the middle two: 10, 20, 30, 40 give 25.
    summary.medianMs = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    // Nearest rank: the ceiling of 95 % of the count, counted from one.
    const std::size_t rank = (n * 95 + 99) / 100;
    // For 100 intervals the rank is 9599 / 100 = 95, so index 94; for one it is 194 / 100 = 1, so
    // index 0.
    summary.p95Ms = sorted[rank - 1];
    summary.longestMs = sorted.back();
    const auto over = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > kLongFrameMs; });
    summary.overPercent = 100.0 * static_cast<double>(over) / static_cast<double>(n);
    return summary;
}

void FrameStats::Clear() {
    frames_ = 0;
    intervals_.clear();
    backlogsDropped_ = 0;
    droppedMs_ = 0;
}

std::string FrameStatsLine(const std::string& scene, const FrameStats::Summary& summary) {
    char line[256];
    if (summary.intervals == 0) {
        std::snprintf(line, sizeof line, "frame stats: %s: %d frames", scene.c_str(), summary.frames);
    } else {
        std::snprintf(line, sizeof line,
                      "frame stats: %s: %d frames, interval median %.2f ms, 95th percentile %.2f ms, "
                      "longest %.2f ms, over 20 ms %.1f %%",
                      scene.c_str(), summary.frames, summary.medianMs, summary.p95Ms, summary.longestMs,
                      summary.overPercent);
    }
    std::string said = line;
    if (summary.backlogsDropped > 0) {
        // The buffer can be used again because said already holds its own copy.
        std::snprintf(line, sizeof line, ", backlog dropped %d times, %.0f ms", summary.backlogsDropped,
                      summary.droppedMs);
        said += line;
    }
    return said;
}
