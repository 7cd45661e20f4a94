#pragma once
#include <string>
#include <vector>

#include "app/settings.h"

// The settings file (an INI text: "[section]" headers, "key = value" lines, "#" or ";"
// comments) as the player may have edited it. Reading takes the values of the lines it knows;
// a line it cannot use is named in Problems() and its setting keeps its default. Every byte is
// kept as it stands (a UTF-8 byte-order mark, CRLF line ends), so a change alters only the value
// of that setting's line, or adds one.
class SettingsFile {
public:
    explicit SettingsFile(const std::string& text = {});

    const Settings& Values() const { return values_; }
    // One message per unusable line, repeated section or setting given twice: "line N: ...", in
    // line order.
    const std::vector<std::string>& Problems() const { return problems_; }

    // Rewrites the value of each setting that differs from Values() on the line the game follows
    // for it; a setting the file lacks is added at the end of its section, a missing section at
    // the end of the file. Every other line stays as it was.
    void Store(const Settings& settings);
    std::string Text() const;

private:
    struct Line {
        std::string text;     // without its end
        std::string end;      // "\n", "\r\n", or empty on a last line without one
        std::string section;  // the section it stands in
        std::string key;      // empty unless a setting this file knows
        bool followed = false;  // the line whose value the game takes for its setting
    };

    void Add(const std::string& section, const std::string& key, const std::string& value);

    std::vector<Line> lines_;
    bool byteOrderMark_ = false;
    std::string newLine_ = "\n";  // for the lines added: the file's own
    Settings values_;
    std::vector<std::string> problems_;
};
