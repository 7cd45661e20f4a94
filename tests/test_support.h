#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/image_codec.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

platform::Image SolidImage(int width, int height, std::uint32_t argb);
void SetPixel(platform::Image& image, int x, int y, std::uint32_t argb);
std::uint32_t PixelAt(const platform::Image& image, int x, int y);

// A Shift-JIS literal of the game as the platform shows it.
std::string Utf8(const char* cp932);

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
// Encodes the image as PNG and stores it inverted, as the game stores its pictures.
bool WriteSpp(const std::string& path, const platform::Image& image);

// Writes the pictures the game needs to start and show its title into dir/picture/, small and
// plain: enough for the rules, no art. Names in skip are left out.
void WriteStartPictures(const std::string& dir, const std::vector<std::string>& skip = {});

// The values as 32-bit little-endian bytes, as the save and button files hold them.
std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values);

// Writes the town's pictures (the square, its people, the nine picture books whole and
// damaged) into dir/picture/, small and plain.
void WriteTownPictures(const std::string& dir);

// Writes every tune and effect the game loads at start into dir, as tiny inverted WAVE files
// of a quiet tone. Names in skip are left out.
void WriteStartSounds(const std::string& dir, const std::vector<std::string>& skip = {});

// A RIFF WAVE file of 16-bit stereo samples at 44,100 Hz.
std::vector<std::uint8_t> WaveFile(const std::vector<std::int16_t>& stereoSamples);

// Runs the test body inside dir (the game reads its button file from the current folder).
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::string& dir);
    ~ScopedCurrentDir();

private:
    std::string previous_;
};

// While alive, no file can grow past `bytes`, as on a full disk: a write beyond fails with
// EFBIG (the signal it would raise is ignored meanwhile). Unlike a read-only folder it holds
// for the superuser too, so a failed write can be tested as root.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::uint64_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    std::uint64_t previousSoft_ = 0;
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace testing_support
