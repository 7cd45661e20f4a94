/*
 * Builds one-line English messages for files that fail to load or be written and for sounds that
 * play short, and prints the loading and damage ones on standard error. The free functions only
 * make text. The public methods of LoadFailureReport choose the wording and hand path and finished
 * message to Say, the one place that takes the lock and prints. The path alone is the key there,
 * so the first message for a path wins, whatever kind the next one is.
 */
#include "app/load_failure_report.h"

#include <cstdio>

#include "lang/terminal_text.h"

namespace {

// Without a detail the reason stands alone, so no empty brackets appear: "cut short" against "cut
// short (detail)".
std::string WithDetail(const std::string& reason, const std::string& detail) {
    return detail.empty() ? reason : reason + " (" + detail + ")";
}

}  // namespace

std::string CannotLoadMessage(const std::string& path, const std::string& reason) {
    // The reason may carry a library's own words, which are outside bytes too.
    return "tessaloon: cannot load " + ForTerminal(path) + ": " + ForTerminal(reason);
}

std::string CannotWriteMessage(const std::string& path, const std::string& reason, bool oldFileKept) {
    return "tessaloon: " + ForTerminal(path) + ": cannot be written (" + reason + ")" + (oldFileKept ? "; the old file is kept" : "");
}

// The cases that return a plain sentence drop the detail. None and Unreadable leave the switch for
// the general sentence at the end, so there is text for every fault.
std::string PictureFailureReason(PictureFault fault, const std::string& detail) {
    switch (fault) {
        case PictureFault::Missing: return WithDetail("no such file", detail);
        case PictureFault::Empty: return "the file is empty";
        case PictureFault::NotInverted:
            return "not a picture the game can read: a plain picture file, but the game's pictures are stored with "
                   "every byte inverted";
        case PictureFault::NotAPicture:
            return "not a picture the game can read (no PNG, BMP or JPEG data once its bytes are inverted back)";
        case PictureFault::CutShort: return WithDetail("cut short", detail);
        case PictureFault::Damaged: return WithDetail("damaged picture data", detail);
        case PictureFault::TooLarge: return WithDetail("too large", detail);
        case PictureFault::None:
        case PictureFault::Unreadable: break;
    }
    return WithDetail("the file could not be read", detail);
}

// Works as PictureFailureReason does: a fault without a sentence of its own falls through to the
// general one.
std::string SoundFailureReason(SoundFault fault, const std::string& detail) {
    switch (fault) {
        case SoundFault::Missing: return WithDetail("no such file", detail);
        case SoundFault::Empty: return "the file is empty";
        case SoundFault::NotInverted:
            return "not a sound the game can read: a plain sound file, but the game's sounds are stored with every "
                   "byte inverted";
        case SoundFault::NotASound:
            return WithDetail("not a sound the game can read (no MIDI, RIFF WAVE or Ogg Vorbis data once its bytes "
                              "are inverted back)",
                              detail);
        case SoundFault::CutShort: return WithDetail("cut short", detail);
        case SoundFault::Unplayable: return WithDetail("a sound format the game cannot play", detail);
        case SoundFault::Damaged: return WithDetail("damaged sound data", detail);
        case SoundFault::NoSynthesiser: return WithDetail("MIDI tunes cannot play here", detail);
        case SoundFault::None:
        case SoundFault::Unreadable: break;
    }
    return WithDetail("the file could not be read", detail);
}

std::string SoundDamageMessage(const SoundDamage& damage) {
    char seconds[32];
    // One decimal place, so 12.54 becomes "12.5 s"; snprintf cuts a longer text to fit the buffer.
    std::snprintf(seconds, sizeof seconds, "%.1f s", damage.seconds);
    std::string what;
    switch (damage.loss) {
        case SoundLoss::CutShort: what = std::string("cut short; plays the first ") + seconds; break;
        case SoundLoss::DamagedData: what = std::string("damaged data; plays the first ") + seconds; break;
        case SoundLoss::StopsPlaying: what = std::string("damaged at ") + seconds + "; the tune stops there"; break;
    }
    return "tessaloon: " + damage.path + ": " + what;
}

void LoadFailureReport::Picture(const std::string& path, PictureFault fault, const std::string& detail) {
    // Returning before Say also keeps the path out of named_, so a different fault of the same
    // picture can still be printed later.
    if (fault == PictureFault::Missing) return;
    Say(path, CannotLoadMessage(path, PictureFailureReason(fault, detail)));
}

void LoadFailureReport::Sound(const SoundFailure& failure) {
    Say(failure.path, CannotLoadMessage(failure.path, SoundFailureReason(failure.fault, failure.detail)));
}

void LoadFailureReport::SoundDamaged(const SoundDamage& damage) {
    Say(damage.path, SoundDamageMessage(damage));
}

void LoadFailureReport::Say(const std::string& path, const std::string& message) {
    // Held over both the check and the print: two threads with the same path cannot both pass the
    // check, and reports come out one after another.
    const std::lock_guard lock(mutex_);
    // insert gives false in second when the path is already there. A sound reported as cut short
    // is therefore not named again if it later stops playing.
    if (!named_.insert(path).second) return;
    std::fprintf(stderr, "%s\n", message.c_str());
}
