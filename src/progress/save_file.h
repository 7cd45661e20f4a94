#pragma once
#include "platform/files.h"
#include "progress/save_format.h"

class PlayerProfile;
class InstrumentSet;
class PictureBookSet;

SaveData CaptureProgress(const PlayerProfile& profile, const InstrumentSet& instruments,
                         const PictureBookSet& books);
void ApplyProgress(const SaveData& data, PlayerProfile& profile, InstrumentSet& instruments,
                   PictureBookSet& books);

// The three operations of the save screen. ReadSave reads and checks the whole file before it
// changes anything: a damaged file changes nothing. WriteSave replaces the slot in one step, so
// a failed write leaves the old save whole.
bool SaveExists(platform::Files& files, int slot);
bool WriteSave(platform::Files& files, int slot, const PlayerProfile& profile,
               const InstrumentSet& instruments, const PictureBookSet& books);
bool ReadSave(platform::Files& files, int slot, PlayerProfile& profile, InstrumentSet& instruments,
              PictureBookSet& books);
