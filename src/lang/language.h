#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Files;
}

// The languages the game speaks: Japanese, its own, and English through its catalogue.
enum class Language { Japanese, English };

// "ja" or "en", as the settings file, the command line and the catalogue's name write them.
const char* LanguageCode(Language language);
std::optional<Language> LanguageFromCode(std::string_view code);

// The language a locale value asks for: English for "en..." ("en", "en_GB.UTF-8") and for the
// C and POSIX locales ("C", "C.UTF-8", "POSIX"), Japanese for anything else.
Language LanguageOfLocale(std::string_view locale);

// The system's language as the player's environment sets it: the first of LANGUAGE (its first
// entry), LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
Language SystemLanguage(platform::Files& files);
