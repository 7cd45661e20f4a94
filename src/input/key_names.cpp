/*
 * Translates between key names and key codes in both directions by scanning one table from the
 * start, so a new key needs only a new row.
 */
#include "input/key_names.h"

#include <cctype>

namespace {

// No row uses code 0, which leaves 0 free to mean an unknown name.
struct NamedKey {
    const char* name;
    int code;
};

// The game's key codes (its scan-code numbering) that the keyboard delivers.
constexpr NamedKey kKeys[] = {
    {"Escape", 0x01}, {"1", 0x02}, {"2", 0x03}, {"3", 0x04}, {"4", 0x05}, {"5", 0x06}, {"6", 0x07},
    {"7", 0x08}, {"8", 0x09}, {"9", 0x0A}, {"0", 0x0B}, {"Minus", 0x0C}, {"Equals", 0x0D},
    {"Backspace", 0x0E}, {"Tab", 0x0F}, {"Q", 0x10}, {"W", 0x11}, {"E", 0x12}, {"R", 0x13},
    {"T", 0x14}, {"Y", 0x15}, {"U", 0x16}, {"I", 0x17}, {"O", 0x18}, {"P", 0x19},
    {"LeftBracket", 0x1A}, {"RightBracket", 0x1B}, {"Return", 0x1C}, {"LeftCtrl", 0x1D},
    {"A", 0x1E}, {"S", 0x1F}, {"D", 0x20}, {"F", 0x21}, {"G", 0x22}, {"H", 0x23}, {"J", 0x24},
    {"K", 0x25}, {"L", 0x26}, {"Semicolon", 0x27}, {"Apostrophe", 0x28}, {"Grave", 0x29},
    {"LeftShift", 0x2A}, {"Backslash", 0x2B}, {"Z", 0x2C}, {"X", 0x2D}, {"C", 0x2E}, {"V", 0x2F},
    {"B", 0x30}, {"N", 0x31}, {"M", 0x32}, {"Comma", 0x33}, {"Period", 0x34}, {"Slash", 0x35},
    {"RightShift", 0x36}, {"KeypadMultiply", 0x37}, {"LeftAlt", 0x38}, {"Space", 0x39},
    {"Keypad7", 0x47}, {"Keypad8", 0x48}, {"Keypad9", 0x49}, {"KeypadMinus", 0x4A},
    {"Keypad4", 0x4B}, {"Keypad5", 0x4C}, {"Keypad6", 0x4D}, {"KeypadPlus", 0x4E},
    {"Keypad1", 0x4F}, {"Keypad2", 0x50}, {"Keypad3", 0x51}, {"Keypad0", 0x52},
    {"KeypadPeriod", 0x53}, {"KeypadEnter", 0x9C}, {"RightCtrl", 0x9D}, {"KeypadDivide", 0xB5},
    {"RightAlt", 0xB8}, {"Home", 0xC7}, {"Up", 0xC8}, {"PageUp", 0xC9}, {"Left", 0xCB},
    {"Right", 0xCD}, {"End", 0xCF}, {"Down", 0xD0}, {"PageDown", 0xD1}, {"Insert", 0xD2},
    {"Delete", 0xD3},
};

// The casts to unsigned char are needed because tolower is undefined for negative values other
// than EOF, and a byte above 0x7F is negative where char is signed.
bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both must end together: "Keypad" against "Keypad7" stops at the 7 and is no match.
    return i == a.size() && !b[i];
}

}  // namespace

// F1 has no row, so it gives 0 just as a misspelling does.
int KeyCodeNamed(const std::string& name) {
    for (const NamedKey& k : kKeys)
        if (SameName(name, k.name)) return k.code;
    return 0;
}

// Gives the table's spelling, so "return", read by KeyCodeNamed as 0x1C, comes back as "Return".
std::string KeyName(int code) {
    for (const NamedKey& k : kKeys)
        if (k.code == code) return k.name;
    return {};
}
