#include "app/settings_store.h"

#include "lang/terminal_text.h"

namespace {

constexpr std::size_t kLargestSettingsFile = 64 * 1024;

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
    file_ = SettingsFile();
    if (path_.empty()) return;
    std::vector<std::uint8_t> bytes;
    switch (files_.ReadSmallFile(path_, kLargestSettingsFile + 1, bytes)) {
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
    if (path_.empty()) return false;
    SettingsFile next = file_;
    next.Store(settings);
    const std::string text = next.Text();
    const std::string folder = path_.substr(0, path_.rfind('/'));
    if (!files_.CreateDirectories(folder) ||
        !files_.ReplaceWhole(path_, std::vector<std::uint8_t>(text.begin(), text.end())).ok) {
        Problem("cannot be written; the setting holds for this run only");
        return false;
    }
    file_ = std::move(next);
    return true;
}

bool SettingsStore::SaveChange(const Settings& before, const Settings& after) {
    Settings kept = Values();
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
