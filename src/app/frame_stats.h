#pragma once
#include <string>
#include <vector>

// The intervals between the frames of one scene, for the figures --frame-stats prints.
class FrameStats {
public:
    struct Summary {
        int frames = 0;
        int intervals = 0;
        double medianMs = 0;
        double p95Ms = 0;  // the smallest interval at least 95 % of them do not exceed
        double longestMs = 0;
        double overPercent = 0;  // share of the intervals longer than kLongFrameMs
        int backlogsDropped = 0;  // passes of the loop that gave up steps they were behind
        double droppedMs = 0;
    };
    static constexpr double kLongFrameMs = 20.0;

    // One more frame of the scene.
    void AddFrame() { ++frames_; }
    // The time from the start of one of its frames to the start of the next frame.
    void AddInterval(double ms) { intervals_.push_back(ms); }
    // The loop, too far behind, gave up this much time instead of stepping through it.
    void AddDroppedBacklog(double ms) {
        ++backlogsDropped_;
        droppedMs_ += ms;
    }
    int Frames() const { return frames_; }
    Summary Summarise() const;
    void Clear();

private:
    int frames_ = 0;
    std::vector<double> intervals_;
    int backlogsDropped_ = 0;
    double droppedMs_ = 0;
};

// "frame stats: SCENE: N frames, interval median M ms, 95th percentile P ms, longest L ms,
// over 20 ms S %" (without the figures when the scene had a single frame), then ", backlog
// dropped D times, T ms" when the loop fell too far behind during the scene.
std::string FrameStatsLine(const std::string& scene, const FrameStats::Summary& summary);
