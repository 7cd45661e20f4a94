// Leaks the sanitizer should not count against the game when the tests run under it:
// fontconfig loses a few bytes while parsing the system's configuration files.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
