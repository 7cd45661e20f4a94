/*
 * Saves the drawn frame as a PNG when F12 goes down. AfterDraw spots the press and calls Take,
 * which reads the frame back, encodes it, makes the folder, picks a free name and writes. Each
 * failing step leaves through Failure, which prints the reason and yields the empty path.
 */
#include "app/screenshot_key.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "input/input_device.h"
#include "lang/terminal_text.h"
#include "platform/files.h"
#include "platform/image_codec.h"
#include "platform/input_sources.h"
#include "platform/renderer.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a full disk can show up here.
    // release() stops the deleter from closing the file a second time.
    return std::fclose(file.release()) == 0 && written;
}

std::string Failure(const std::string& reason) {
    std::fprintf(stderr, "tessaloon: no screenshot: %s\n", ForTerminal(reason).c_str());
    return {};
}

}  // namespace

std::string ScreenshotBaseName(const std::tm& time) {
    char name[64];
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 gives "2024-01".
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return name;
}

void ScreenshotKey::AfterDraw(InputDevice& input) {
    const bool held = input.KeyHeld(platform::key::F12);
    // Only the change from up to down counts, so a key held for many frames takes one picture.
    if (held && !wasHeld_) Take();
    wasHeld_ = held;
}

std::string ScreenshotKey::Take() {
    if (!platform_.renderer || !platform_.images || !platform_.files) return Failure("no display to read");
    platform::Image frame;
    if (!platform_.renderer->ReadFrame(frame)) return Failure("the frame could not be read back");
    std::vector<std::uint8_t> png;
    if (!platform_.images->EncodePng(frame, png)) return Failure("the frame could not be encoded");

    // Made only once the PNG is ready, so a failed read or encoding leaves no empty folder behind.
    if (!platform_.files->IsDirectory(folder_) && !platform_.files->CreateDirectories(folder_))
        return Failure("cannot create " + folder_);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string base = folder_ + ScreenshotBaseName(local);
    // Two presses within one second keep both pictures.
    std::string path = base + ".png";
    // The first picture has no number; the second in the same second ends in "-2.png", the third
    // in "-3.png".
    for (int n = 2; platform_.files->Exists(path); ++n) path = base + "-" + std::to_string(n) + ".png";
    if (!WriteFile(path, png)) return Failure("cannot write " + path);
    std::fprintf(stderr, "tessaloon: screenshot saved to %s\n", ForTerminal(path).c_str());
    return path;
}
