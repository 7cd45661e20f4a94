#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One language's translations, read from a gettext catalogue (a .po file in UTF-8), the format
// translators' tools read and write. Entries are kept by their source text in Shift-JIS, the
// way the game holds its texts, and give the translation in Shift-JIS.
class Catalogue {
public:
    // What reading a catalogue found: the entries it could use and, for each one it could not,
    // "NAME:LINE: what is wrong" (escaped for the terminal). A damaged entry is left out; the
    // others still count. A catalogue with no entry to use is named too.
    struct Read;

    // Reads the text of a catalogue; name is how problems name the file.
    static Read Parse(std::string_view po, const std::string& name);

    // The translation of a Shift-JIS source text; nullptr when the catalogue has none.
    const std::string* Find(std::string_view text) const;
    std::size_t Size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, std::string> entries_;
};

struct Catalogue::Read {
    Catalogue catalogue;
    std::vector<std::string> problems;
};

// True when a translation holds exactly its source text's printf conversions, in the same order
// with the same flags, widths and precisions: a translated format must never read an argument
// the game did not pass, nor grow beyond what the source text can.
bool SameConversions(std::string_view source, std::string_view translation);
