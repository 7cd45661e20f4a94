#include "progress/save_file.h"

#include <cstdio>

#include "progress/instrument_set.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"

static_assert(PictureBookSet::kBookCount == kSaveBookCount, "a save holds every book");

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
