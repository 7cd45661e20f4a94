// Generates the game's data: every picture and every sound, deterministically.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "pictures/pictures.h"
#include "sounds/sounds.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out DIR [--only pictures|sounds]\n"
                 "       assetgen --contact-sheet FILE.png\n"
                 "       assetgen --icon-header FILE.h\n"
                 "       assetgen --icons DIR\n");
    return 2;
}

// Hands ok back unchanged, so main can report a step and fold its result into the exit code in one
// expression.
bool Report(bool ok, const char* what, const std::string& error) {
    if (!ok) std::fprintf(stderr, "assetgen: %s: %s\n", what, error.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, only, sheet, icon, icons;
    for (int i = 1; i < argc; ++i) {
        // Takes the next argument as the option's value and moves i past it. It fails when none is
        // left, but doesn't look at the text: "--out --only" sets out to "--only".
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        // Stays false for an unknown option as well as for a missing value, so both end in the
        // usage text.
        bool ok = false;
        if (!std::strcmp(argv[i], "--out")) ok = value(out);
        else if (!std::strcmp(argv[i], "--only")) ok = value(only);
        else if (!std::strcmp(argv[i], "--contact-sheet")) ok = value(sheet);
        else if (!std::strcmp(argv[i], "--icon-header")) ok = value(icon);
        else if (!std::strcmp(argv[i], "--icons")) ok = value(icons);
        if (!ok) return Usage();
    }
    if (out.empty() && sheet.empty() && icon.empty() && icons.empty()) return Usage();
    if (!only.empty() && only != "pictures" && only != "sounds") return Usage();

    const auto start = std::chrono::steady_clock::now();
    std::string error;
    bool ok = true;
    // The step stands left of && so that it runs even after an earlier one failed, while a single
    // failure keeps ok false to the end.
    if (!icon.empty()) ok = Report(assetgen::WriteIconHeader(icon, error), "icon", error) && ok;
    if (!icons.empty()) ok = Report(assetgen::WriteIconFiles(icons, error), "icons", error) && ok;
    if (!sheet.empty()) ok = Report(assetgen::WriteContactSheet(sheet, error), "contact sheet", error) && ok;
    if (!out.empty() && only != "sounds")
        ok = Report(assetgen::GeneratePictures(out, error), "pictures", error) && ok;
    if (!out.empty() && only != "pictures")
        ok = Report(assetgen::GenerateSounds(out, error), "sounds", error) && ok;
    if (!out.empty()) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: generated in %.1f s\n", seconds);
    }
    // 1 means a step failed; bad arguments have already returned 2.
    return ok ? 0 : 1;
}
