#pragma once
#include <string>

#include "lang/catalogue.h"
#include "lang/language.h"

// Marks a text in a table for the catalogues; whoever shows it passes it through Texts::Tr.
// (The catalogue check collects the texts of Tr and Marked calls from the sources.)
constexpr const char* Marked(const char* text) { return text; }

// The texts as the player reads them: the game's own Japanese, or a catalogue's translation.
class Texts {
public:
    // The text in the language in use: its translation when the catalogue has one, else the
    // text itself. The pointer stays good until the next Use.
    const char* Tr(const char* text) const;
    std::string Tr(const std::string& text) const { return Tr(text.c_str()); }

    // Japanese needs no catalogue; another language's texts come from its catalogue.
    void Use(Language language, Catalogue catalogue = {});
    Language InUse() const { return language_; }

private:
    Language language_ = Language::Japanese;
    Catalogue catalogue_;
};
