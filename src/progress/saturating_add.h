#pragma once
#include <cstdint>
#include <limits>

// The player's counters (stars, note power) stop at the ends of the 32-bit range instead of
// wrapping round: a wrapped count would be a save the game itself refuses to load.
inline int SaturatingAdd(int a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
