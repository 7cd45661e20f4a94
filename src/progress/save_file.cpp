/*
 * Moves progress between the live game objects and the slot files, with SaveData as the step
 * between. Saving copies the objects into a SaveData, encodes it, checks that the bytes decode
 * again and then replaces the file. Loading runs the other way through ReadData, and the objects
 * are touched when the result is Loaded and not otherwise. Summary shares ReadData, so it judges a
 * slot by the same checks as a load.
 */
#include "progress/save_file.h"

#include "progress/instrument_set.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"

// The save format has its own book count, which DecodeSave uses as a limit; if the two drifted
// apart, a book past that limit would make the whole save be refused.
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
    // Going up through the indices leaves the list ascending and without repeats, as DecodeSave
    // demands.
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
    // Cleared first, or books mended in the running game but not in the save would stay mended
    // after the load.
    books.ClearRepaired();
    for (std::int32_t index : data.repaired) books.SetRepaired(index);
}

bool SaveSlots::Exists(int slot) const { return files_.Exists(Path(slot)); }

platform::FileWrite SaveSlots::Write(int slot, const PlayerProfile& profile, const InstrumentSet& instruments,
                                     const PictureBookSet& books) const {
    const std::vector<std::uint8_t> bytes = EncodeSave(CaptureProgress(profile, instruments, books));
    SaveData check;
    // The bytes go through the same decoder a load uses, before the disk is touched; check itself
    // is thrown away.
    if (!DecodeSave(bytes, check)) return {false, "the progress is outside what a save can hold"};
    // A folder that cannot be made shows up as the failed write below.
    if (!folder_.empty() && !files_.IsDirectory(folder_)) files_.CreateDirectories(folder_);
    return files_.ReplaceWhole(Path(slot), bytes);
}

SaveRead SaveSlots::Read(int slot, PlayerProfile& profile, InstrumentSet& instruments, PictureBookSet& books) const {
    SaveData data;
    const SaveRead read = ReadData(slot, data);
    if (read == SaveRead::Loaded) ApplyProgress(data, profile, instruments, books);
    return read;
}

std::optional<SlotSummary> SaveSlots::Summary(int slot) const {
    SaveData data;
    if (ReadData(slot, data) != SaveRead::Loaded) return std::nullopt;
    return SlotSummary{data.stars, static_cast<int>(data.repaired.size()), files_.ModifiedTime(Path(slot))};
}

SaveRead SaveSlots::ReadData(int slot, SaveData& data) const {
    std::vector<std::uint8_t> bytes;
    // One byte more than the largest save, so a longer file is seen as too long.
    switch (files_.ReadSmallFile(Path(slot), kLargestSave + 1, bytes)) {
    case platform::SmallFileRead::Read:
        break;
    case platform::SmallFileRead::Missing:
        return SaveRead::Missing;
    case platform::SmallFileRead::NotRegularFile:
        return SaveRead::NotRegularFile;
    case platform::SmallFileRead::Failed:
        return SaveRead::Unreadable;
    }
    // DecodeSave leaves data alone when it refuses, so the caller's SaveData keeps its defaults.
    if (!DecodeSave(bytes, data)) return SaveRead::Refused;
    return SaveRead::Loaded;
}

const char* SaveReadReason(SaveRead result) {
    switch (result) {
    case SaveRead::Loaded:
        return "";
    case SaveRead::Missing:
        return "no such file";
    case SaveRead::NotRegularFile:
        return "not a regular file";
    case SaveRead::Unreadable:
        return "it cannot be read";
    case SaveRead::Refused:
        return "not a save the game wrote: its size or a value is out of the game's range";
    }
    // Reached just for a value that is none of the enumerators.
    return "";
}
