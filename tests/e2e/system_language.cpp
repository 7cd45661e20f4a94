// The replay runner speaks the system's language, as the game does. The end-to-end tests read
// the game's own Japanese texts unless one asks for a language itself, so the locale of whoever
// runs them must not change what they see: every replay they start inherits this environment.
#include <cstdlib>
#include <initializer_list>

namespace {

struct JapaneseByDefault {
    JapaneseByDefault() {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(name);
        setenv("LANG", "ja_JP.UTF-8", 1);
    }
} japaneseByDefault;

}  // namespace
