/*
 * Turns the text of an input script into a list of frame ranges, then answers for a given frame
 * what is held. Parse works line by line and stops at the first bad one, while InputFor scans the
 * whole list in script order, so overlapping ranges add up. Parse has to run first, and entries
 * are appended to those already there.
 */
#include "replay_script.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/input_sources.h"

namespace {

// The whole text must be one decimal number within min..max, or out stays untouched. The empty
// test matters: strtol reads "" as 0, which would make a bare "joy" button 0.
bool ParseInt(const std::string& text, long min, long max, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would look
    // like a new one.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

struct KeyName {
    const char* name;
    int code;
};

constexpr KeyName kKeys[] = {
    {"up", platform::key::Up},     {"down", platform::key::Down},     {"left", platform::key::Left},
    {"right", platform::key::Right}, {"z", platform::key::Z},         {"x", platform::key::X},
    {"c", platform::key::C},       {"enter", platform::key::Return},  {"esc", platform::key::Escape},
    {"f1", platform::key::F1},     {"f2", platform::key::F2},         {"f3", platform::key::F3},
    {"f12", platform::key::F12},
};

}  // namespace

bool ReplayScript::Parse(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The comment is cut before splitting into words, so a line holding only a comment counts
        // in the numbering but is skipped as blank.
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string frames, key, extra;
        if (!(words >> frames)) continue;
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!(words >> key)) return fail("missing key after '" + frames + "'");
        if (words >> extra) return fail("unexpected '" + extra + "'");

        Entry entry;
        // "10-20" gives 10 and 20, and a lone "5" serves as both ends. "-5" has an empty first
        // part and fails.
        const auto dash = frames.find('-');
        const std::string firstText = frames.substr(0, dash);
        const std::string lastText = dash == std::string::npos ? firstText : frames.substr(dash + 1);
        if (!ParseInt(firstText, 1, 1000000000, entry.first) || !ParseInt(lastText, 1, 1000000000, entry.last) ||
            entry.last < entry.first)
            return fail("bad frame range '" + frames + "'");

        bool known = false;
        for (const KeyName& k : kKeys)
            if (key == k.name) {
                entry.kind = Entry::Key;
                entry.value = k.code;
                known = true;
            }
        if (!known && key == "close") {
            entry.kind = Entry::Close;
            // The axis prefixes are tested before plain "joy", which they also begin with;
            // otherwise "joyx=5" would be read as button "x=5" and refused.
            known = true;
        } else if (!known && key.rfind("joyx=", 0) == 0) {
            entry.kind = Entry::AxisX;
            known = ParseInt(key.substr(5), -1000, 1000, entry.value);
        } else if (!known && key.rfind("joyy=", 0) == 0) {
            entry.kind = Entry::AxisY;
            known = ParseInt(key.substr(5), -1000, 1000, entry.value);
        } else if (!known && key.rfind("joy", 0) == 0) {
            entry.kind = Entry::Button;
            known = ParseInt(key.substr(3), 0, 31, entry.value);
        }
        // A number out of range ends here too: "joy32" is reported as an unknown key.
        if (!known) return fail("unknown key '" + key + "'");
        if (entry.kind == Entry::Button || entry.kind == Entry::AxisX || entry.kind == Entry::AxisY)
            usesJoystick_ = true;
        entries_.push_back(entry);
    }
    return true;
}

FrameInput ReplayScript::InputFor(int frame) const {
    FrameInput input;
    for (const Entry& e : entries_) {
        // Both ends of a range are included. Where two entries set the same axis in one frame, the
        // later line wins.
        if (frame < e.first || frame > e.last) continue;
        switch (e.kind) {
            case Entry::Key: input.keys.push_back(e.value); break;
            case Entry::Button: input.buttons.push_back(e.value); break;
            case Entry::AxisX: input.hasX = true; input.joyX = e.value; break;
            case Entry::AxisY: input.hasY = true; input.joyY = e.value; break;
            case Entry::Close: input.close = true; break;
        }
    }
    return input;
}
