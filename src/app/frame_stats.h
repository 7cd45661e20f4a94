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
    };
    static constexpr double kLongFrameMs = 20.0;

    // One more frame of the scene.
    void AddFrame() { ++frames_; }
    // The time from the start of one of its frames to the start of the next frame.
    void AddInterval(double ms) { intervals_.push_back(ms); }
    int Frames() const { return frames_; }
    Summary Summarise() const;
    void Clear();

private:
    int frames_ = 0;
    std::vector<double> intervals_;
};

// "frame stats: SCENE: N frames, interval median M ms, 95th percentile P ms, longest L ms,
// over 20 ms S %" (without the figures when the scene had a single frame).
std::string FrameStatsLine(const std::string& scene, const FrameStats::Summary& summary);
