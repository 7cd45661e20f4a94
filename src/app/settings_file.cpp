/*
 * Reads the settings text into values and problems, and writes changes back without disturbing the
 * rest of it. The constructor cuts the text into lines, looks up each "key = value" in the kFields
 * table and marks, for each setting given, the one line the game follows. Store compares new
 * settings with the current ones through the same table, then edits the followed line or has Add
 * insert one. Text joins the lines again. Nothing here touches the disk: the text comes in and
 * goes out as strings.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>

#include "input/key_names.h"

namespace {

// A string of blanks only gives an empty one, because the first loop runs b up to e.
std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    // The cast matters for bytes above 127: tolower is undefined for the negative values a plain
    // char can give.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Takes digits only, so "-5", "+5" and "50%" are refused. out is written only on success.
bool ReadInt(const std::string& text, int low, int high, int& out) {
    // Six digits at most keep the value within 999999, so atoi cannot overflow; "0000100" is
    // refused for its length.
    if (text.empty() || text.size() > 6) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    const int value = std::atoi(text.c_str());
    if (value < low || value > high) return false;
    out = value;
    return true;
}

bool ReadBool(const std::string& text, bool& out) {
    const std::string t = Lower(text);
    if (t == "yes" || t == "true" || t == "on" || t == "1") {
        out = true;
        return true;
    }
    if (t == "no" || t == "false" || t == "off" || t == "0") {
        out = false;
        return true;
    }
    return false;
}

std::string Yes(bool b) { return b ? "yes" : "no"; }

bool ReadKey(const std::string& text, int& out) {
    const int code = KeyCodeNamed(text);
    // Code 0 stands for a name that is no key, so it is never stored.
    if (code == 0) return false;
    out = code;
    return true;
}

// One setting of the file: where it stands, how its value is read and written.
struct Field {
    const char* section;
    const char* key;
    const char* expected;
    bool (*read)(const std::string& value, Settings& s);
    std::string (*write)(const Settings& s);
};

// The [keyboard] settings, in the order of Settings::keys.
constexpr const char* kKeyFields[] = {"up", "down", "left", "right", "performance", "star_collection", "ok", "cancel"};

// A macro rather than a function taking the index: read and write are plain function pointers, and
// only lambdas that capture nothing convert to those. The index is therefore pasted into each body
// as a literal.
#define KEY_FIELD(index)                                                                    \
    Field {                                                                                 \
        "keyboard", kKeyFields[index], "key name (such as Z, Return, Space, Up)",           \
            [](const std::string& v, Settings& s) { return ReadKey(v, s.keys[index]); },    \
            [](const Settings& s) { return KeyName(s.keys[index]); }                        \
    }

// A setting's position in this table is also its index into fieldLines and taken in the
// constructor, and Store adds missing settings in this order. Each write must give text that its
// read accepts, or a stored value would be refused at the next start.
const Field kFields[] = {
    {"sound", "music_volume", "whole number from 0 to 100",
     [](const std::string& v, Settings& s) { return ReadInt(v, 0, 100, s.musicVolume); },
     [](const Settings& s) { return std::to_string(s.musicVolume); }},
    {"sound", "effects_volume", "whole number from 0 to 100",
     [](const std::string& v, Settings& s) { return ReadInt(v, 0, 100, s.effectsVolume); },
     [](const Settings& s) { return std::to_string(s.effectsVolume); }},
    {"window", "fullscreen", "yes or no", [](const std::string& v, Settings& s) { return ReadBool(v, s.fullScreen); },
     [](const Settings& s) { return Yes(s.fullScreen); }},
    {"window", "width", "width from 320 to 16384",
     [](const std::string& v, Settings& s) { return ReadInt(v, 320, 16384, s.windowWidth); },
     [](const Settings& s) { return std::to_string(s.windowWidth); }},
    {"window", "height", "height from 240 to 16384",
     [](const std::string& v, Settings& s) { return ReadInt(v, 240, 16384, s.windowHeight); },
     [](const Settings& s) { return std::to_string(s.windowHeight); }},
    {"general", "language", "ja, en or auto",
     [](const std::string& v, Settings& s) {
         const std::string l = Lower(v);
         if (l == "ja") s.language = Language::Japanese;
         else if (l == "en") s.language = Language::English;
         else if (l == "auto") s.language.reset();
         else return false;
         return true;
     },
     [](const Settings& s) {
         // Unset is written as "auto", the word that the reader turns back into unset.
         if (!s.language) return std::string("auto");
         return std::string(*s.language == Language::English ? "en" : "ja");
     }},
    KEY_FIELD(0),
    KEY_FIELD(1),
    KEY_FIELD(2),
    KEY_FIELD(3),
    KEY_FIELD(4),
    KEY_FIELD(5),
    KEY_FIELD(6),
    KEY_FIELD(7),
    {"controller", "rumble", "yes or no", [](const std::string& v, Settings& s) { return ReadBool(v, s.rumble); },
     [](const Settings& s) { return Yes(s.rumble); }},
    {"assists", "repeat_notes", "yes or no",
     [](const std::string& v, Settings& s) { return ReadBool(v, s.repeatNotes); },
     [](const Settings& s) { return Yes(s.repeatNotes); }},
    {"assists", "slow_game", "yes or no", [](const std::string& v, Settings& s) { return ReadBool(v, s.slowGame); },
     [](const Settings& s) { return Yes(s.slowGame); }},
};

#undef KEY_FIELD

// Compares exactly, so callers pass names in lower case. The result points into kFields, which
// lets a caller subtract the table's start to get the index.
const Field* FindField(const std::string& section, const std::string& key) {
    for (const Field& f : kFields)
        if (section == f.section && key == f.key) return &f;
    return nullptr;
}

// Why a key of the player's is not taken, for the problem of its line.
std::string RefusalText(const KeyRefusal& refusal) {
    // The action's number picks its name, so kKeyFields has to keep the order of the action
    // enumeration.
    const std::string name = "\"" + KeyName(refusal.key) + "\" for " + kKeyFields[static_cast<int>(refusal.action)];
    if (refusal.reserved) return name + " is a key the game keeps for itself; the default is used";
    return name + " is already the key of " + kKeyFields[static_cast<int>(refusal.sharedWith)] + "; the default is used";
}

// The value part of a "key = value" line.
std::string ValueOf(const std::string& line) { return Trim(line.substr(line.find('=') + 1)); }

// The line with its value replaced; the key, the spaces around it and after the value stay.
std::string WithValue(const std::string& line, const std::string& value) {
    // Needs a line with "=". With the value 800, "width = 1024  " becomes "width = 800  ", and
    // "width =" becomes "width =800". Only blanks end a value, so a remark written after it is
    // replaced too.
    std::size_t begin = line.find('=') + 1;
    while (begin < line.size() && std::isspace(static_cast<unsigned char>(line[begin]))) ++begin;
    std::size_t end = line.size();
    while (end > begin && std::isspace(static_cast<unsigned char>(line[end - 1]))) --end;
    return line.substr(0, begin) + value + line.substr(end);
}

std::string LineList(const std::vector<int>& numbers) {
    std::string list;
    for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
    return list;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text's lines, each with its own end ("\n", "\r\n", or none on a last line without one).
std::vector<std::pair<std::string, std::string>> CutLines(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> lines;
    while (!text.empty()) {
        // find gives npos on a last line without "\n"; min turns that into the end of the text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string line(text.substr(0, end));
        std::string ending = end < text.size() ? "\n" : "";
        // Only a "\r" right before "\n" belongs to the ending; elsewhere it stays in the line.
        if (!ending.empty() && !line.empty() && line.back() == '\r') {
            line.pop_back();
            ending = "\r\n";
        }
        lines.emplace_back(std::move(line), std::move(ending));
        // Without min the step over the "\n" would run past the end after an unfinished last line.
        // "a\n" gives one line, not a second empty one.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

}  // namespace

// Reads all lines first, then settles settings given more than once, then the keys, and last sorts
// the problems by line. No input is rejected as a whole: whatever cannot be used is kept as text
// and named in problems_.
SettingsFile::SettingsFile(const std::string& whole) {
    std::string_view text = whole;
    if (text.starts_with(kByteOrderMark)) {
        byteOrderMark_ = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    std::string section;
    int number = 0;
    std::vector<std::pair<int, std::string>> problems;
    std::map<std::string, int> sectionLines;
    // Per setting: the lines that give it, and the last of them whose value was taken.
    std::vector<std::vector<int>> fieldLines(std::size(kFields));
    std::vector<int> taken(std::size(kFields), 0);
    for (auto& [raw, ending] : CutLines(text)) {
        Line line;
        line.text = std::move(raw);
        line.end = std::move(ending);
        ++number;
        // Lines above the first header get the empty section, which no entry of the table has, so
        // a setting there is reported as unknown.
        line.section = section;
        const std::string t = Trim(line.text);
        // Blank lines and remarks need no work but are still stored below, so that Text can give
        // them back.
        if (t.empty() || t[0] == '#' || t[0] == ';') {
        } else if (t.front() == '[' && t.back() == ']') {
            section = Lower(Trim(t.substr(1, t.size() - 2)));
            line.section = section;
            // emplace leaves an existing entry alone, so first->second stays the line of the first
            // header.
            const auto [first, isNew] = sectionLines.emplace(section, number);
            if (!isNew)
                problems.emplace_back(number, "[" + section + "] again (first on line " + std::to_string(first->second) +
                                                  "): both are read as one section, and a setting given in both "
                                                  "follows the last line that can be used");
        } else if (t.find('=') == std::string::npos) {
            problems.emplace_back(number, "\"" + t + "\" is not a setting (no \"=\")");
        } else {
            const std::string key = Lower(Trim(t.substr(0, t.find('='))));
            const Field* field = FindField(section, key);
            if (!field) {
                problems.emplace_back(number, "unknown setting \"" + key + "\" in [" + section + "]");
            } else {
                const auto index = static_cast<std::size_t>(field - kFields);
                // Set even when the value is then refused, so that Store can find the line and put
                // a good value there.
                line.key = key;
                fieldLines[index].push_back(number);
                // Reading goes into a copy, so a refused value leaves values_ as it was.
                Settings read = values_;
                if (field->read(ValueOf(t), read)) {
                    values_ = read;
                    // Line numbers start at 1, which leaves 0 free to mean that no value was
                    // taken.
                    taken[index] = number;
                } else {
                    const std::string kept =
                        taken[index] ? "the value of line " + std::to_string(taken[index]) : std::string("the default");
                    problems.emplace_back(number, "\"" + ValueOf(t) + "\" is not a " + field->expected + " for " +
                                                      key + "; " + kept + " is used");
                }
            }
        }
        lines_.push_back(std::move(line));
    }
    // Added lines copy the first line ending found, so a file with "\r\n" endings keeps that
    // style.
    const auto withEnd = std::find_if(lines_.begin(), lines_.end(), [](const Line& l) { return !l.end.empty(); });
    if (withEnd != lines_.end()) newLine_ = withEnd->end;
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const std::vector<int>& given = fieldLines[i];
        // A setting the file does not give has no followed line; Store adds one when its value
        // changes.
        if (given.empty()) continue;
        // A change goes where the game reads it: the value taken, else the last line that tried.
        lines_[static_cast<std::size_t>((taken[i] ? taken[i] : given.back()) - 1)].followed = true;
        if (given.size() < 2) continue;
        const std::string which = taken[i] ? "line " + std::to_string(taken[i]) +
                                                 ", the last that can be used, is followed"
                                           : std::string("none can be used");
        problems.emplace_back(given.back(), std::string(kFields[i].key) + " in [" + kFields[i].section +
                                                "] is given more than once (lines " + LineList(given) + "); " +
                                                which);
    }
    // Keys are judged together, once all are read: two settings may swap two actions' keys.
    for (const KeyRefusal& refusal : SettleActionKeys(values_.keys)) {
        const Field* field = FindField("keyboard", kKeyFields[static_cast<int>(refusal.action)]);
        problems.emplace_back(taken[static_cast<std::size_t>(field - kFields)], RefusalText(refusal));
    }
    // The later checks append their problems after those of the reading pass, so sorting puts them
    // back in line order. Being stable, it keeps problems of the same line in the order they were
    // found.
    std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, problem] : problems) problems_.push_back("line " + std::to_string(line) + ": " + problem);
}

void SettingsFile::Store(const Settings& settings) {
    for (const Field& field : kFields) {
        const std::string value = field.write(settings);
        // An unchanged setting leaves its line alone, even one whose value was refused. The
        // comparison needs the old values_, so they are replaced only after the loop.
        if (value == field.write(values_)) continue;
        const auto followed = std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) {
            return line.followed && line.section == field.section && line.key == field.key;
        });
        // Add marks its line as followed, so the next change of that setting edits the line
        // instead of adding another.
        if (followed == lines_.end()) Add(field.section, field.key, value);
        else followed->text = WithValue(followed->text, value);
    }
    values_ = settings;
}

void SettingsFile::Add(const std::string& section, const std::string& key, const std::string& value) {
    // At the end of its section (its last part when it is given twice), else in a new section at
    // the end of the file.
    std::size_t at = lines_.size();
    bool sectionFound = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].section != section) continue;
        sectionFound = true;
        if (!Trim(lines_[i].text).empty()) at = i + 1;
    }
    // Without an ending on the last line, appended text would run on from it, as in "width =
    // 800[sound]".
    const auto endLastLine = [&] {
        if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = newLine_;
    };
    if (!sectionFound) {
        endLastLine();
        // The header carries its section name, so a further setting added by the same Store finds
        // this section and does not open a second one.
        lines_.push_back({"[" + section + "]", newLine_, section, {}, false});
        at = lines_.size();
    }
    // Only an addition at the very end can follow a line without an ending; in the middle each
    // line already has one.
    if (at == lines_.size()) endLastLine();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{key + " = " + value, newLine_, section, key, true});
}

// Each line goes out with the ending it came with, so a file without changes comes back byte for
// byte, byte order mark included.
std::string SettingsFile::Text() const {
    std::string text = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
    for (const Line& line : lines_) text += line.text + line.end;
    return text;
}
