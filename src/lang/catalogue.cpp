/*
 * Reads a gettext PO catalogue into a map from source text to translation, and looks texts up in
 * it. Parse first walks the lines and gathers raw entries, then checks each entry and stores those
 * that pass, converted from UTF-8 to Shift-JIS. An entry that fails a check is left out and a
 * problem line is added, while the rest of the catalogue still loads. Find compares bytes, so
 * callers must pass the source text in Shift-JIS, as stored.
 */
#include "lang/catalogue.h"

#include <optional>

#include "lang/terminal_text.h"
#include "platform/text_encoding.h"

namespace {

// One entry as the file writes it, before it is checked.
struct PoEntry {
    int line = 0;
    bool fuzzy = false;
    bool hasContext = false;
    bool plural = false;
    // An unset optional means the field was absent or malformed; an empty string is a real value,
    // as in the header's msgid.
    std::optional<std::string> id;
    std::optional<std::string> text;
};

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of a quoted C string ("..." with its escapes); nullopt when it is not one.
std::optional<std::string> Unquote(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // The closing quote was already cut off, so a backslash in last place has escaped it: the
        // string is not closed.
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case '\'': out += '\''; break;
            case '?': out += '?'; break;
            // At most two digits are taken, so \x414 gives the letter A followed by the character
            // 4.
            case 'x': {
                int value = 0, digits = 0;
                while (i + 1 < s.size() && HexValue(s[i + 1]) >= 0 && digits < 2) value = value * 16 + HexValue(s[++i]), ++digits;
                if (digits == 0) return std::nullopt;
                out += static_cast<char>(value);
                break;
            }
            default: {
                if (!IsOctal(s[i])) return std::nullopt;
                int value = s[i] - '0', digits = 1;
                while (i + 1 < s.size() && IsOctal(s[i + 1]) && digits < 3) value = value * 8 + (s[++i] - '0'), ++digits;
                // Three octal digits reach 511, so \777 is cut to 255.
                out += static_cast<char>(value & 0xFF);
            }
        }
    }
    return out;
}

// The printf conversions of a text, each as written from its % to its conversion letter: flags,
// width, precision and length included, since each of them changes what is read or how long
// the output grows.
std::vector<std::string_view> Conversions(std::string_view text) {
    // The views point into the caller's text, which must outlive the result.
    std::vector<std::string_view> conversions;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // A doubled percent sign prints one and reads no argument, so it is no conversion.
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && std::string_view("-+ #0123456789.*$'hlLqjzt").find(text[j]) != std::string_view::npos) ++j;
        // In "%-3d" j stops at the d, giving all four characters. At the end of the text there is
        // no letter, and the piece runs from the percent sign to the end, so "50%" gives "%".
        conversions.push_back(text.substr(i, j < text.size() ? j - i + 1 : j - i));
        i = j;
    }
    return conversions;
}

// The conversions as a problem line shows them: "%s %d", or "none".
std::string Listed(const std::vector<std::string_view>& conversions) {
    if (conversions.empty()) return "none";
    std::string listed;
    for (const std::string_view conversion : conversions) (listed += listed.empty() ? "" : " ") += conversion;
    return listed;
}

// True when the text survives the way to Shift-JIS and back: the game can show every character.
bool ShownWhole(const std::string& utf8) { return platform::Cp932ToUtf8(platform::Utf8ToCp932(utf8)) == utf8; }

}  // namespace

// Order counts as well as kind: "%s %d" against "%d %s" fails, since printf takes its arguments in
// the order of the conversions.
bool SameConversions(std::string_view source, std::string_view translation) {
    return Conversions(source) == Conversions(translation);
}

Catalogue::Read Catalogue::Parse(std::string_view po, const std::string& name) {
    Read read;
    std::vector<PoEntry> entries;
    PoEntry current;
    // Points at the field of current that a following bare string extends, or null when none may.
    std::optional<std::string>* continued = nullptr;
    auto problem = [&](int line, const std::string& what) {
        read.problems.push_back(ForTerminal(name + ":" + std::to_string(line) + ": " + what));
    };
    auto finish = [&] {
        // A blank line after comments alone adds no entry, but the reset still clears a fuzzy flag
        // set there.
        if (current.id || current.text || current.hasContext) entries.push_back(current);
        current = PoEntry{};
        continued = nullptr;
    };

    int lineNumber = 0;
    std::size_t start = 0;
    while (start < po.size()) {
        std::size_t end = po.find('\n', start);
        if (end == std::string_view::npos) end = po.size();
        std::string_view line = po.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        // The lone \r is what a blank line leaves in a file with CRLF endings.
        if (line.empty() || line == "\r") {
            finish();
            continue;
        }
        if (line.front() == '#') {
            if (line.substr(0, 2) == "#," && line.find("fuzzy") != std::string_view::npos) current.fuzzy = true;
            continue;
        }
        if (line.front() == '"') {
            const std::optional<std::string> more = Unquote(line);
            if (!continued || !*continued || !more) {
                problem(lineNumber, "a string that continues nothing, or is not closed");
                // Dropping the id makes the second pass skip the whole entry without a second
                // message.
                current.id.reset();
                continued = nullptr;
                continue;
            }
            **continued += *more;
            continue;
        }
        const std::size_t space = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, space);
        // A keyword without a blank after it makes space npos, and the search from there finds
        // nothing, so value stays unset.
        const std::size_t quote = line.find('"', space);
        const std::optional<std::string> value =
            quote == std::string_view::npos ? std::nullopt : Unquote(line.substr(quote));
        if (keyword == "msgid") {
            // Entries may follow each other without a blank line. After a msgctxt neither field is
            // set, so the context stays with this msgid.
            if (current.id || current.text) finish();
            current.line = lineNumber;
            current.id = value;
            continued = &current.id;
        } else if (keyword == "msgstr") {
            current.text = value;
            continued = &current.text;
        } else if (keyword == "msgctxt") {
            if (current.id || current.text) finish();
            current.line = lineNumber;
            current.hasContext = true;
            continued = nullptr;
        } else if (keyword == "msgid_plural" || keyword.substr(0, 7) == "msgstr[") {
            current.plural = true;
            continued = nullptr;
        } else {
            problem(lineNumber, "not a catalogue line");
            continue;
        }
        if (!value && keyword.substr(0, 3) == "msg") problem(lineNumber, "its string is not closed or not quoted");
    }
    finish();

    for (const PoEntry& entry : entries) {
        // Contexts and plurals are not the game's; a fuzzy entry waits for its translator.
        if (entry.hasContext || entry.plural || entry.fuzzy) continue;
        if (!entry.id || !entry.text) {
            // An entry whose msgid was malformed has been reported already and is passed over.
            if (entry.id && !entry.id->empty() && !entry.text) problem(entry.line, "an entry without its msgstr");
            continue;
        }
        // An empty msgid marks the PO header, which is checked for its charset and not stored. A
        // wrong charset is reported, but the other entries are still read.
        if (entry.id->empty()) {
            if (entry.text->find("charset=") != std::string::npos && entry.text->find("charset=UTF-8") == std::string::npos)
                problem(entry.line, "the catalogue must be written in UTF-8");
            continue;
        }
        if (entry.text->empty()) continue;  // not translated yet: the source text stands
        if (!ShownWhole(*entry.id) || !ShownWhole(*entry.text)) {
            problem(entry.line, "a character the game cannot show (not in Shift-JIS)");
            continue;
        }
        // A NUL would end the text where the game copies or shows it.
        if (entry.id->find('\0') != std::string::npos || entry.text->find('\0') != std::string::npos) {
            problem(entry.line, "a NUL character (\\0) would cut the text short");
            continue;
        }
        if (!SameConversions(*entry.id, *entry.text)) {
            problem(entry.line, "the translation's % conversions (" + Listed(Conversions(*entry.text)) +
                                    ") are not the source text's (" + Listed(Conversions(*entry.id)) + ")");
            continue;
        }
        // A repeated msgid overwrites the earlier one, so the last in the file wins.
        read.catalogue.entries_[platform::Utf8ToCp932(*entry.id)] = platform::Utf8ToCp932(*entry.text);
    }
    if (read.catalogue.entries_.empty()) read.problems.push_back(ForTerminal(name) + " holds no translation; the texts stay Japanese");
    return read;
}

const std::string* Catalogue::Find(std::string_view text) const {
    const auto it = entries_.find(std::string(text));
    // The pointer leads into the catalogue itself; null tells the caller there is no translation.
    return it == entries_.end() ? nullptr : &it->second;
}
