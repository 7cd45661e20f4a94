#pragma once
#include <cstdint>

// Counts the game's fixed steps against the time that has passed, so the game keeps the rules'
// pace however long each pass of the loop takes: the part of a step not yet due is carried to
// the next pass, never lost.
class StepPacer {
public:
    // After a stall no more than this many steps run back to back; the rest of the backlog is
    // dropped, so the game slows down instead of racing to catch up.
    static constexpr int kMostSteps = 4;

    struct Pass {
        int steps = 0;
        std::uint32_t droppedMs = 0;  // the backlog given up in this pass, whole steps
        std::uint32_t waitMs = 0;     // with no step due: how long until the next one is
    };

    // `now` is the clock's wrapping millisecond count.
    explicit StepPacer(std::uint32_t now) : last_(now) {}

    // The steps of `stepMs` due at `now`. A clock that went back counts as no time passed.
    Pass Advance(std::uint32_t now, std::uint32_t stepMs);

private:
    std::uint32_t last_;
    std::uint32_t owed_ = 0;  // time passed that no step has taken yet
};
