#pragma once
#include <cstdint>

// The game's one source of randomness: the classic linear congruential generator with the
// 0..32767 range every rule of the game is written for. Seeded once at start (from the wall
// clock, or a fixed seed for replays and tests), so a seed repeats a whole game exactly.
class GameRandom {
public:
    static constexpr int kMax = 32767;

    void Seed(std::uint32_t seed) { state_ = seed; }
    // 0..kMax.
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fffu);
    }

private:
    std::uint32_t state_ = 1;
};
