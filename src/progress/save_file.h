#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.h"
#include "progress/save_format.h"

class PlayerProfile;
class InstrumentSet;
class PictureBookSet;

SaveData CaptureProgress(const PlayerProfile& profile, const InstrumentSet& instruments,
                         const PictureBookSet& books);
void ApplyProgress(const SaveData& data, PlayerProfile& profile, InstrumentSet& instruments,
                   PictureBookSet& books);

// What loading a slot found; anything but Loaded changed nothing.
enum class SaveRead { Loaded, Missing, NotRegularFile, Unreadable, Refused };
// Why a slot could not be loaded, in words for standard error; empty for Loaded.
const char* SaveReadReason(SaveRead result);

// What the save screen tells of a slot without loading it.
struct SlotSummary {
    std::int32_t stars = 0;
    int booksRepaired = 0;
    // When it was saved (the file's time, seconds since 1970); none when the system cannot tell.
    std::optional<std::int64_t> savedAt;
};

// The three save slots, kept in the player's folder, and the three operations of the save
// screen on them. Read reads and checks the whole file before it changes anything: a damaged
// file changes nothing. Write replaces the slot in one step, so a failed write leaves the old
// save whole, and never writes a file that Read would refuse.
class SaveSlots {
public:
    // `folder` ends in a separator; it is created, with its parents, at the first save.
    SaveSlots(platform::Files& files, std::string folder) : files_(files), folder_(std::move(folder)) {}

    std::string Path(int slot) const { return folder_ + SaveFileName(slot); }
    bool Exists(int slot) const;
    // Whether the slot was replaced, and if not, why in words for standard error.
    platform::FileWrite Write(int slot, const PlayerProfile& profile, const InstrumentSet& instruments,
                              const PictureBookSet& books) const;
    SaveRead Read(int slot, PlayerProfile& profile, InstrumentSet& instruments, PictureBookSet& books) const;
    // The slot read and checked as Read does, changing nothing; none when Read would not load it.
    std::optional<SlotSummary> Summary(int slot) const;

private:
    SaveRead ReadData(int slot, SaveData& data) const;

    platform::Files& files_;
    std::string folder_;
};
