#include "lang/language.h"

#include "platform/files.h"

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ja"; }

std::optional<Language> LanguageFromCode(std::string_view code) {
    if (code == "ja") return Language::Japanese;
    if (code == "en") return Language::English;
    return std::nullopt;
}

Language LanguageOfLocale(std::string_view locale) {
    // The C and POSIX locales are what a system with no language set up has (containers,
    // minimal installs): a player there is better served in English.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return Language::English;
    const bool english = locale.substr(0, 2) == "en" && (locale.size() == 2 || locale[2] == '_' ||
                                                         locale[2] == '.' || locale[2] == '@');
    return english ? Language::English : Language::Japanese;
}

Language SystemLanguage(platform::Files& files) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = files.Environment(name);
        // LANGUAGE lists the player's languages in order of preference: "en_GB:ja".
        value = value.substr(0, value.find(':'));
        if (!value.empty()) return LanguageOfLocale(value);
    }
    return Language::Japanese;
}
