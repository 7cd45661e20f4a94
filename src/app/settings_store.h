#pragma once
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "platform/files.h"

// The settings file in the player's configuration folder: $XDG_CONFIG_HOME/tessaloon/settings.ini,
// ~/.config/tessaloon/settings.ini when that is unset. Read once at start; written whole (a file
// beside it, then renamed) whenever a setting changes.
class SettingsStore {
public:
    explicit SettingsStore(platform::Files& files);

    // Empty when neither the variable nor a home folder is known: settings are then not kept.
    const std::string& Path() const { return path_; }
    // Reads the file; a missing file gives the defaults. Every problem, the file's own lines'
    // included, is in Problems() as "tessaloon: PATH: ..." for standard error, escaped for it.
    void Load();
    const Settings& Values() const { return file_.Values(); }
    const std::vector<std::string>& Problems() const { return problems_; }
    // Writes the settings; false (and a problem added) when the file cannot be written, in
    // which case the file on disk keeps its old content.
    bool Save(const Settings& settings);
    // Writes what the player changed from `before` to `after` over the file's own values: what
    // held only for this run (the command line's window and language, the system's language)
    // stays out of the file. False as Save.
    bool SaveChange(const Settings& before, const Settings& after);

private:
    void Problem(const std::string& what);

    platform::Files& files_;
    std::string path_;
    SettingsFile file_;
    std::vector<std::string> problems_;
};
