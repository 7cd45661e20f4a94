/*
 * Turns a SaveData into the bytes of a slot file and back. EncodeSave writes the fields through
 * Put without judging them; DecodeSave pulls them out in the same order through a Reader, then
 * tests the values against each other. The field order in the two functions must stay the same,
 * since the file has no tags or version to tell fields apart.
 */
#include "progress/save_format.h"

#include <algorithm>
#include <cstdio>

namespace {

// Writes the lowest byte first whatever the machine's own byte order: 11 becomes the bytes 11, 0,
// 0, 0. The shifts work on the unsigned copy, so a negative value keeps its bit pattern.
void Put(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Steps through the bytes four at a time. It keeps a reference, so the vector must outlive it.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool Next(std::int32_t& value) {
        // pos_ never passes the size, so this subtraction cannot wrap; one to three bytes left
        // over count as a failure.
        if (bytes_.size() - pos_ < 4) return false;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[pos_ + static_cast<std::size_t>(i)]) << (8 * i);
        pos_ += 4;
        value = static_cast<std::int32_t>(v);
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
};

// Takes a copy because it sorts, and owned must keep the order in which the instruments were
// obtained.
bool Distinct(std::vector<std::int32_t> values) {
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) == values.end();
}

bool InRange(const std::vector<std::int32_t>& values, int low, int high) {
    return std::all_of(values.begin(), values.end(), [&](std::int32_t v) { return v >= low && v <= high; });
}

}  // namespace

std::string SaveFileName(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "ussvfl%d.msr", slot);
    return name;
}

std::vector<std::uint8_t> EncodeSave(const SaveData& data) {
    std::vector<std::uint8_t> out;
    Put(out, data.stars);
    Put(out, static_cast<std::int32_t>(data.owned.size()));
    for (std::int32_t index : data.owned) Put(out, index);
    Put(out, data.selected);
    Put(out, data.notePower);
    Put(out, data.sizePower);
    Put(out, data.countPower);
    Put(out, static_cast<std::int32_t>(data.repaired.size()));
    for (std::int32_t index : data.repaired) Put(out, index);
    return out;
}

bool DecodeSave(const std::vector<std::uint8_t>& bytes, SaveData& out) {
    Reader in(bytes);
    SaveData data;
    std::int32_t n = 0, m = 0;
    // The count is checked before the resize below, so a damaged one cannot ask for a huge
    // allocation.
    if (!in.Next(data.stars) || !in.Next(n) || n < 1 || n > kSaveInstrumentCount) return false;
    data.owned.resize(static_cast<std::size_t>(n));
    for (std::int32_t& index : data.owned)
        if (!in.Next(index)) return false;
    if (!in.Next(data.selected) || !in.Next(data.notePower) || !in.Next(data.sizePower) ||
        !in.Next(data.countPower) || !in.Next(m) || m < 0 || m > kSaveBookCount)
        return false;
    data.repaired.resize(static_cast<std::size_t>(m));
    for (std::int32_t& index : data.repaired)
        if (!in.Next(index)) return false;
    if (!in.AtEnd()) return false;

    if (!InRange(data.owned, 0, kSaveInstrumentCount - 1) || !Distinct(data.owned)) return false;
    if (std::find(data.owned.begin(), data.owned.end(), data.selected) == data.owned.end()) return false;
    if (data.stars < 0 || data.notePower < kStartNotePower || data.sizePower < 5 || data.countPower < 3) return false;
    // Widened: two large powers must not wrap round to a small sum.
    if (static_cast<std::int64_t>(data.sizePower) + data.countPower > data.notePower) return false;
    // is_sorted lets equal neighbours through (2, 2, 5 passes), so Distinct is needed as well.
    if (!InRange(data.repaired, 0, kSaveBookCount - 1) ||
        !std::is_sorted(data.repaired.begin(), data.repaired.end()) || !Distinct(data.repaired))
        return false;
    out = std::move(data);
    return true;
}

