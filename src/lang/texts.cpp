/*
 * Use replaces the language and catalogue together; later Tr calls read both.
 */
#include "lang/texts.h"

const char* Texts::Tr(const char* text) const {
    // Japanese ignores even a loaded catalogue.
    if (language_ == Language::Japanese) return text;
    const std::string* translation = catalogue_.Find(text);
    return translation ? translation->c_str() : text;
}

void Texts::Use(Language language, Catalogue catalogue) {
    language_ = language;
    catalogue_ = std::move(catalogue);
}
