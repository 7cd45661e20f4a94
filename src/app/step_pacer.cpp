/*
 * Turns clock readings into steps to run, carrying the unused time in owed_ from call to call;
 * stepMs must not be zero.
 */
#include "app/step_pacer.h"

#include <algorithm>

StepPacer::Pass StepPacer::Advance(std::uint32_t now, std::uint32_t stepMs) {
    // Across the 2^32 wrap the signed difference stays small and positive.
    const auto elapsed = static_cast<std::int32_t>(now - last_);
    last_ = now;
    if (elapsed > 0) owed_ += static_cast<std::uint32_t>(elapsed);
    Pass pass;
    pass.steps = static_cast<int>(std::min<std::uint32_t>(owed_ / stepMs, kMostSteps));
    owed_ -= static_cast<std::uint32_t>(pass.steps) * stepMs;
    // With stepMs 16 and 100 owed, 4 steps leave 36: 32 are dropped, 4 carried.
    if (owed_ >= stepMs) {
        pass.droppedMs = owed_ - owed_ % stepMs;
        owed_ %= stepMs;
    }
    if (pass.steps == 0) pass.waitMs = stepMs - owed_;
    return pass;
}
