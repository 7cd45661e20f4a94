#pragma once
#include <string>
#include <vector>

#include "app/settings.h"

// The settings file (an INI text: "[section]" headers, "key = value" lines, "#" or ";"
// comments) as the player may have edited it. Reading takes the values of the lines it knows;
// a line it cannot use is named in Problems() and its setting keeps its default. Every line is
// kept as it stands, so writing a change alters only that setting's line (or adds one).
class SettingsFile {
public:
    explicit SettingsFile(const std::string& text = {});

    const Settings& Values() const { return values_; }
    // One message per unusable line: "line N: ...".
    const std::vector<std::string>& Problems() const { return problems_; }

    // Changes the file's lines to hold these settings; lines already saying the same are left
    // untouched, settings still at their default and absent from the file stay absent.
    void Store(const Settings& settings);
    std::string Text() const;

private:
    struct Line {
        std::string text;
        std::string section;  // the section it stands in
        std::string key;      // empty unless a setting this file knows
    };

    std::vector<Line> lines_;
    Settings values_;
    std::vector<std::string> problems_;
};
