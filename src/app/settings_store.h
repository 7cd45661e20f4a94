#pragma once
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "platform/files.h"

// The settings file in the player's configuration folder: $XDG_CONFIG_HOME/tessaloon/settings.ini,
// ~/.config/tessaloon/settings.ini when that is unset. Read once at start; written whole (a file
// beside it, then renamed) whenever a setting changes. A file that could not be read whole at
// start is never written: the player's text there is not ours to replace.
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
    // False when a change holds for this run only: no configuration folder is known, the file
    // could not be read whole at start, or the last write failed.
    bool KeepsChanges() const { return !path_.empty() && readWhole_ && !lastWriteFailed_; }
    // Writes the settings; false (and a problem added, with the system's reason) when the file
    // is not written, in which case the file on disk keeps its old content. The settings are
    // kept here all the same, so the next write that succeeds carries them too.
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
    bool readWhole_ = true;
    bool lastWriteFailed_ = false;
    std::vector<std::string> problems_;
};
