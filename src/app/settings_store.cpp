/*
 * Finds the player's settings file, reads it once and writes it back when a setting changes. The
 * constructor settles path_; Load parses the bytes into file_ and notes in readWhole_ whether a
 * write may replace the file. Save checks both before writing, and SaveChange ends in Save. Load
 * has to come before the first Save: readWhole_ starts out true, so an unread file would be
 * replaced without its lines.
 */
#include "app/settings_store.h"

#include "lang/terminal_text.h"

namespace {

constexpr std::size_t kLargestSettingsFile = 64 * 1024;

// An unset or relative XDG_CONFIG_HOME falls through to the home folder. An empty result leaves
// path_ empty, which turns Load into a plain reset and makes Save fail.
std::string ConfigFolder(platform::Files& files) {
    const std::string configHome = files.Environment("XDG_CONFIG_HOME");
    // The convention wants an absolute path; anything else is ignored.
    if (!configHome.empty() && configHome[0] == '/') return configHome + "/tessaloon";
    const std::string home = files.HomeDirectory();
    if (home.empty()) return {};
    return home + "/.config/tessaloon";
}

}  // namespace

SettingsStore::SettingsStore(platform::Files& files) : files_(files) {
    const std::string folder = ConfigFolder(files);
    if (!folder.empty()) path_ = folder + "/settings.ini";
}

void SettingsStore::Problem(const std::string& what) {
    // The path comes from the environment and the problem may quote the file: both reach the terminal.
    problems_.push_back(ForTerminal("tessaloon: " + path_ + ": " + what));
}

void SettingsStore::Load() {
    problems_.clear();
    // Reset first, so each early return below leaves default values and no lines of an earlier
    // load.
    file_ = SettingsFile();
    lastWriteFailed_ = false;
    readWhole_ = true;
    if (path_.empty()) return;
    std::vector<std::uint8_t> bytes;
    // One byte over the limit is asked for: 65536 bytes still count as whole, while 65537 show
    // that the file is too large.
    const platform::SmallFileRead read = files_.ReadSmallFile(path_, kLargestSettingsFile + 1, bytes);
    // A missing file counts as read whole, since it has no text to lose and Save may create it.
    readWhole_ = read == platform::SmallFileRead::Missing ||
                 (read == platform::SmallFileRead::Read && bytes.size() <= kLargestSettingsFile);
    switch (read) {
        case platform::SmallFileRead::Missing:
            return;
        case platform::SmallFileRead::NotRegularFile:
            Problem("not a regular file; the default settings are used");
            return;
        case platform::SmallFileRead::Failed:
            Problem("cannot be read; the default settings are used");
            return;
        case platform::SmallFileRead::Read:
            break;
    }
    if (bytes.size() > kLargestSettingsFile) {
        Problem("larger than a settings file can be; the default settings are used");
        return;
    }
    file_ = SettingsFile(std::string(bytes.begin(), bytes.end()));
    for (const std::string& problem : file_.Problems()) Problem(problem);
}

bool SettingsStore::Save(const Settings& settings) {
    if (path_.empty()) {
        // Pushed directly, because Problem would put an empty path in the message.
        problems_.push_back("tessaloon: no configuration folder is known; the settings hold for this run only");
        return false;
    }
    if (!readWhole_) {
        Problem("could not be read at start, so it is left as it is; the settings hold for this run only");
        return false;
    }
    file_.Store(settings);
    const std::string text = file_.Text();
    const std::string folder = path_.substr(0, path_.rfind('/'));
    // This reason stands only when CreateDirectories fails; otherwise the result of ReplaceWhole
    // takes its place.
    platform::FileWrite write{false, "its folder cannot be made"};
    if (files_.CreateDirectories(folder)) write = files_.ReplaceWhole(path_, std::vector<std::uint8_t>(text.begin(), text.end()));
    lastWriteFailed_ = !write.ok;
    if (!write.ok)
        Problem("cannot be written (" + write.reason +
                            "); the setting holds for this run only");
    return write.ok;
}

bool SettingsStore::SaveChange(const Settings& before, const Settings& after) {
    Settings kept = Values();
    // A member equal in before and after keeps the file's value: with 1024 in the file and a width
    // of 800 in both, 1024 is written. A member missing from the calls below would never have its
    // change saved.
    const auto carry = [&](auto member) {
        if (before.*member != after.*member) kept.*member = after.*member;
    };
    carry(&Settings::musicVolume);
    carry(&Settings::effectsVolume);
    carry(&Settings::fullScreen);
    carry(&Settings::windowWidth);
    carry(&Settings::windowHeight);
    carry(&Settings::language);
    carry(&Settings::keys);
    carry(&Settings::rumble);
    carry(&Settings::repeatNotes);
    carry(&Settings::slowGame);
    return Save(kept);
}
