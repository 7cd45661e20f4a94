#pragma once
#include <mutex>
#include <set>
#include <string>

#include "gfx/picture_decoding.h"
#include "sound/sound_failure.h"

// "tessaloon: cannot load PATH: REASON" for standard error.
std::string CannotLoadMessage(const std::string& path, const std::string& reason);
// "tessaloon: PATH: cannot be written (REASON); the old file is kept" for standard error, the
// last words only when there is an old file.
std::string CannotWriteMessage(const std::string& path, const std::string& reason, bool oldFileKept);
// What a player can do about the fault, in words, with the reader's own words after it.
std::string PictureFailureReason(PictureFault fault, const std::string& detail);
std::string SoundFailureReason(SoundFault fault, const std::string& detail);
// "tessaloon: PATH: cut short; plays the first 12.5 s" and the like, for a sound that plays less
// than its file says.
std::string SoundDamageMessage(const SoundDamage& damage);

// Names each data file that could not be loaded, or that plays less than it holds, on standard
// error, once, whatever message box the game shows for it. A missing picture is left out: the
// picture search has named it with every folder it looked in. Safe to call from loader threads.
class LoadFailureReport {
public:
    void Picture(const std::string& path, PictureFault fault, const std::string& detail);
    void Sound(const SoundFailure& failure);
    void SoundDamaged(const SoundDamage& damage);

private:
    void Say(const std::string& path, const std::string& message);

    std::mutex mutex_;
    std::set<std::string> named_;
};
