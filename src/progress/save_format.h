#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One save slot: little-endian 32-bit integers, no header, in this order:
//   stars, N, owned[N], selected, notePower, sizePower, countPower, M, repaired[M]
// 28 + 4N + 4M bytes. A new game saved at once is 32 bytes.
struct SaveData {
    std::int32_t stars = 0;
    std::vector<std::int32_t> owned;  // instrument indices in the order obtained
    std::int32_t selected = 0;
    std::int32_t notePower = 0;
    std::int32_t sizePower = 0;
    std::int32_t countPower = 0;
    std::vector<std::int32_t> repaired;  // book indices, ascending
};

constexpr int kSaveSlots = 3;
constexpr int kSaveInstrumentCount = 3;
constexpr int kSaveBookCount = 9;
// The largest file the game can write: three instruments and nine books.
constexpr std::size_t kLargestSave = 28 + 4 * kSaveInstrumentCount + 4 * kSaveBookCount;

// A new game's note power; it only grows (shop, repairs), so a save never holds less.
constexpr std::int32_t kStartNotePower = 11;

// "ussvfl%d.msr", in the player's folder.
std::string SaveFileName(int slot);

std::vector<std::uint8_t> EncodeSave(const SaveData& data);
// Parses and checks a whole file against what the game can hold: the exact size, 1 to 3
// distinct instruments 0..2 with the selected one among them, stars not negative, note power at
// least a new game's 11, size power at least 5, count power at least 3, their sum within the
// note power, 0 to 9 distinct ascending books 0..8. False for anything else; out is only written on success.
bool DecodeSave(const std::vector<std::uint8_t>& bytes, SaveData& out);

