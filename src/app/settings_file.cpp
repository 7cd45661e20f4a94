#include "app/settings_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "input/key_names.h"

namespace {

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool ReadInt(const std::string& text, int low, int high, int& out) {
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

#define KEY_FIELD(index)                                                                    \
    Field {                                                                                 \
        "keyboard", kKeyFields[index], "key name (such as Z, Return, Space, Up)",           \
            [](const std::string& v, Settings& s) { return ReadKey(v, s.keys[index]); },    \
            [](const Settings& s) { return KeyName(s.keys[index]); }                        \
    }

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

const Field* FindField(const std::string& section, const std::string& key) {
    for (const Field& f : kFields)
        if (section == f.section && key == f.key) return &f;
    return nullptr;
}

// The index in Settings::keys of a [keyboard] setting; -1 for any other.
int KeyFieldIndex(const Field& field) {
    if (std::string(field.section) != "keyboard") return -1;
    for (std::size_t i = 0; i < std::size(kKeyFields); ++i)
        if (std::string(field.key) == kKeyFields[i]) return static_cast<int>(i);
    return -1;
}

// Why a key of the player's is not taken, for the problem of its line.
std::string RefusalText(const KeyRefusal& refusal) {
    const std::string name = "\"" + KeyName(refusal.key) + "\" for " + kKeyFields[static_cast<int>(refusal.action)];
    if (refusal.reserved) return name + " is a key the game keeps for itself; the default is used";
    return name + " is already the key of " + kKeyFields[static_cast<int>(refusal.sharedWith)] + "; the default is used";
}

// The value part of a "key = value" line.
std::string ValueOf(const std::string& line) { return Trim(line.substr(line.find('=') + 1)); }

}  // namespace

SettingsFile::SettingsFile(const std::string& text) {
    std::string section;
    std::size_t start = 0;
    int number = 0;
    // The line that gave each action its key, for the problems of keys that are not taken.
    std::array<int, std::size(kKeyFields)> keyLines{};
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(start, end - start);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        start = end + 1;
        ++number;
        Line line{raw, section, {}};
        const std::string t = Trim(raw);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (t.empty() || t[0] == '#' || t[0] == ';') {
        } else if (t.front() == '[' && t.back() == ']') {
            section = Lower(Trim(t.substr(1, t.size() - 2)));
            line.section = section;
        } else if (t.find('=') == std::string::npos) {
            problems_.push_back(where + "\"" + t + "\" is not a setting (no \"=\")");
        } else {
            const std::string key = Lower(Trim(t.substr(0, t.find('='))));
            const Field* field = FindField(section, key);
            if (!field) {
                problems_.push_back(where + "unknown setting \"" + key + "\" in [" + section + "]");
            } else {
                line.key = key;
                Settings read = values_;
                if (field->read(ValueOf(t), read)) {
                    values_ = read;
                    const int keyIndex = KeyFieldIndex(*field);
                    if (keyIndex >= 0) keyLines[static_cast<std::size_t>(keyIndex)] = number;
                } else {
                    problems_.push_back(where + "\"" + ValueOf(t) + "\" is not a " + field->expected + " for " + key +
                                        "; the default is used");
                }
            }
        }
        lines_.push_back(std::move(line));
    }
    // Keys are judged together, once all are read: two settings may swap two actions' keys.
    std::vector<std::pair<int, std::string>> refused;
    for (const KeyRefusal& refusal : SettleActionKeys(values_.keys))
        refused.emplace_back(keyLines[static_cast<std::size_t>(refusal.action)], RefusalText(refusal));
    std::stable_sort(refused.begin(), refused.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [number, text] : refused) problems_.push_back("line " + std::to_string(number) + ": " + text);
}

void SettingsFile::Store(const Settings& settings) {
    static const Settings kDefaults;
    for (const Field& field : kFields) {
        const std::string value = field.write(settings);
        bool present = false;
        for (Line& line : lines_) {
            if (line.section != field.section || line.key != field.key) continue;
            present = true;
            Settings now;
            if (field.read(ValueOf(line.text), now) && field.write(now) == value) continue;
            line.text = std::string(field.key) + " = " + value;
        }
        if (present || value == field.write(kDefaults)) continue;
        // Added at the end of its section, or in a new section at the end of the file.
        std::size_t at = lines_.size();
        bool sectionFound = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].section != field.section) continue;
            sectionFound = true;
            if (!Trim(lines_[i].text).empty()) at = i + 1;
        }
        if (!sectionFound) {
            lines_.push_back({"[" + std::string(field.section) + "]", field.section, {}});
            at = lines_.size();
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                      Line{std::string(field.key) + " = " + value, field.section, field.key});
    }
    values_ = settings;
}

std::string SettingsFile::Text() const {
    std::string text;
    for (const Line& line : lines_) text += line.text + "\n";
    return text;
}
