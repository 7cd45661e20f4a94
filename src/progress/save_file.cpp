#include "progress/save_file.h"

#include <algorithm>
#include <cstdio>

#include "progress/instrument_set.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"

namespace {

constexpr int kInstrumentCount = 3;
// The largest file the game can write: three instruments and nine books.
constexpr std::size_t kLargestSave = 28 + 4 * 3 + 4 * 9;

void Put(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool Next(std::int32_t& value) {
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
    if (!in.Next(data.stars) || !in.Next(n) || n < 1 || n > kInstrumentCount) return false;
    data.owned.resize(static_cast<std::size_t>(n));
    for (std::int32_t& index : data.owned)
        if (!in.Next(index)) return false;
    if (!in.Next(data.selected) || !in.Next(data.notePower) || !in.Next(data.sizePower) ||
        !in.Next(data.countPower) || !in.Next(m) || m < 0 || m > PictureBookSet::kBookCount)
        return false;
    data.repaired.resize(static_cast<std::size_t>(m));
    for (std::int32_t& index : data.repaired)
        if (!in.Next(index)) return false;
    if (!in.AtEnd()) return false;

    if (!InRange(data.owned, 0, kInstrumentCount - 1) || !Distinct(data.owned)) return false;
    if (std::find(data.owned.begin(), data.owned.end(), data.selected) == data.owned.end()) return false;
    if (data.stars < 0 || data.sizePower < 5 || data.countPower < 3) return false;
    // Widened: two large powers must not wrap round to a small sum.
    if (static_cast<std::int64_t>(data.sizePower) + data.countPower > data.notePower) return false;
    if (!InRange(data.repaired, 0, PictureBookSet::kBookCount - 1) ||
        !std::is_sorted(data.repaired.begin(), data.repaired.end()) || !Distinct(data.repaired))
        return false;
    out = std::move(data);
    return true;
}

SaveData CaptureProgress(const PlayerProfile& profile, const InstrumentSet& instruments,
                         const PictureBookSet& books) {
    SaveData data;
    data.stars = profile.stars;
    data.owned.assign(instruments.owned.begin(), instruments.owned.end());
    data.selected = instruments.selected;
    data.notePower = profile.noteStatus.notePower;
    data.sizePower = profile.noteStatus.sizePower;
    data.countPower = profile.noteStatus.countPower;
    for (int i = 0; i < books.Count(); ++i)
        if (books.IsRepaired(i)) data.repaired.push_back(i);
    return data;
}

void ApplyProgress(const SaveData& data, PlayerProfile& profile, InstrumentSet& instruments,
                   PictureBookSet& books) {
    profile.stars = data.stars;
    instruments.owned.assign(data.owned.begin(), data.owned.end());
    instruments.selected = data.selected;
    profile.noteStatus.notePower = data.notePower;
    profile.noteStatus.sizePower = data.sizePower;
    profile.noteStatus.countPower = data.countPower;
    books.ClearRepaired();
    for (std::int32_t index : data.repaired) books.SetRepaired(index);
}

bool SaveExists(platform::Files& files, int slot) { return files.Exists(SaveFileName(slot)); }

bool WriteSave(platform::Files& files, int slot, const PlayerProfile& profile,
               const InstrumentSet& instruments, const PictureBookSet& books) {
    return files.ReplaceWhole(SaveFileName(slot), EncodeSave(CaptureProgress(profile, instruments, books)));
}

bool ReadSave(platform::Files& files, int slot, PlayerProfile& profile, InstrumentSet& instruments,
              PictureBookSet& books) {
    std::FILE* file = std::fopen(files.ResolveCase(SaveFileName(slot)).c_str(), "rb");
    if (!file) return false;
    // One byte more than the largest save, so a longer file is seen as too long.
    std::vector<std::uint8_t> bytes(kLargestSave + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) return false;
    bytes.resize(got);
    SaveData data;
    if (!DecodeSave(bytes, data)) return false;
    ApplyProgress(data, profile, instruments, books);
    return true;
}
