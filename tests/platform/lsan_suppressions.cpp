// Leaks the sanitizer should not count against the game when the tests run under it:
// fontconfig loses a few bytes while parsing the system's configuration files, and D-Bus keeps
// a buffer of the connection SDL's video opens on an X display after SDL has quit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
