/*
 * Builds throwaway test data on disk and changes process-wide state for the length of a test.
 * Pictures go from a solid RGBA image through the PNG encoder and a byte-wise inversion into .spp
 * files; sounds go from 16-bit samples through a WAVE header and the same inversion into .sts
 * files. The scoped classes change the working folder or the file size limit in their constructors
 * and put it back in their destructors. That state belongs to the whole process, so nested objects
 * of one kind must end in reverse order of creation.
 */
#include "test_support.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl_image_codec.h"
#include "platform/text_encoding.h"

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tess-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable, terminated copy of the pattern.
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    // On failure the path stays empty, which the destructor takes as nothing to remove.
    path_ = made ? made : "";
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

platform::Image SolidImage(int width, int height, std::uint32_t argb) {
    platform::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) SetPixel(image, x, y, argb);
    return image;
}

// Turns ARGB into RGBA byte order: 0xFF2040C0 is stored as 20 40 C0 FF. The coordinates are not
// checked, so they must lie inside the image.
void SetPixel(platform::Image& image, int x, int y, std::uint32_t argb) {
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    p[0] = static_cast<std::uint8_t>(argb >> 16);
    p[1] = static_cast<std::uint8_t>(argb >> 8);
    p[2] = static_cast<std::uint8_t>(argb);
    p[3] = static_cast<std::uint8_t>(argb >> 24);
}

// Inverse of SetPixel. The bytes are widened before shifting, because an alpha of 0x80 or more
// shifted by 24 would not fit a signed int.
std::uint32_t PixelAt(const platform::Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

std::string Utf8(const char* cp932) { return platform::Cp932ToUtf8(cp932); }

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A file that can't be opened gives an empty vector, just like an empty file.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteSpp(const std::string& path, const platform::Image& image) {
    platform::SdlImageCodec codec;
    std::vector<std::uint8_t> png;
    if (!codec.EncodePng(image, png)) return false;
    // The complement is computed as an int, and the cast keeps its low byte: 0x89 becomes 0x76.
    for (auto& b : png) b = static_cast<std::uint8_t>(~b);
    return WriteBytes(path, png);
}

void WriteStartPictures(const std::string& dir, const std::vector<std::string>& skip) {
    std::filesystem::create_directories(dir + "/picture");
    const struct {
        const char* name;
        int width, height;
        std::uint32_t colour;
    } pictures[] = {
        {"alpha", 512, 512, 0xFFFFFFFF}, {"white", 1, 1, 0xFFFFFFFF},  {"DEMIROP", 64, 64, 0xFF8080FF},
        {"corp", 16, 16, 0xFF20A020},    {"title", 32, 24, 0xFF2040C0},
    };
    for (const auto& p : pictures) {
        if (std::find(skip.begin(), skip.end(), p.name) != skip.end()) continue;
        WriteSpp(dir + "/picture/" + p.name + ".spp", SolidImage(p.width, p.height, p.colour));
    }
}

std::vector<std::uint8_t> WaveFile(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + samples.size() * 2);
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk header make 36.
    put32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(2);
    put32(44100);
    // Bytes per second: 44100 frames of two 2-byte samples, 176400.
    put32(44100 * 4);
    put16(4);
    put16(16);
    tag("data");
    put32(dataSize);
    // The cast keeps the two's complement bits: -1000 is 0xFC18, written as 18 FC.
    for (std::int16_t sample : samples) put16(static_cast<std::uint16_t>(sample));
    return out;
}

std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> out;
    for (std::int32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return out;
}

// Unlike WriteStartPictures, this doesn't create dir/picture, so the folder must exist beforehand.
void WriteTownPictures(const std::string& dir) {
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {{"M_1", 64, 48}, {"M_8", 64, 48}, {"O_1", 128, 256}, {"O_2", 128, 256},
                    {"O_3", 256, 512}, {"O_4", 256, 256}, {"O_5", 128, 128}, {"star", 32, 32}};
    for (const auto& p : pictures)
        WriteSpp(dir + "/picture/" + p.name + ".spp", SolidImage(p.width, p.height, 0xFF806040));
    for (int i = 0; i < 9; ++i) {
        const std::string tag = std::to_string(i);
        WriteSpp(dir + "/picture/P_" + tag + ".spp", SolidImage(16, 16, 0xFF40A040));
        WriteSpp(dir + "/picture/B_P_" + tag + ".spp", SolidImage(16, 16, 0xFF604020));
    }
}

void WriteStartSounds(const std::string& dir, const std::vector<std::string>& skip) {
    static const char* const kNames[] = {
        "E_1",  "E_2",      "E_3",      "Note1",     "Note2",  "Note3", "star",    "Atacked",
        "EDestroy", "MAtacked", "Destroyed", "barrier", "barrieratacked", "GetVit", "open",
        "Opng", "On the Ground", "MerryGoRound", "ant", "rain", "Space", "NoTime", "Hi", "Hello", "Regend",
    };
    std::vector<std::int16_t> tone;
    // 441 stereo frames last 10 ms. The sign flips every 50 frames, so one period takes 100
    // frames, a 441 Hz square wave.
    for (int i = 0; i < 441; ++i) {
        const std::int16_t v = (i / 50) % 2 ? 1000 : -1000;
        tone.push_back(v);
        tone.push_back(v);
    }
    std::vector<std::uint8_t> file = WaveFile(tone);
    for (auto& b : file) b = static_cast<std::uint8_t>(~b);
    for (const char* name : kNames) {
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        WriteBytes(dir + "/" + name + ".sts", file);
    }
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& dir) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer)) previous_ = buffer;
    // Aborting keeps the test body from reading and writing in the wrong folder.
    if (chdir(dir.c_str()) != 0) std::abort();
}

ScopedCurrentDir::~ScopedCurrentDir() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) std::abort();
}

ScopedFileSizeLimit::ScopedFileSizeLimit(std::uint64_t bytes) {
    // Ignored before the limit drops, since the signal's default action ends the process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
    previousSoft_ = limit.rlim_cur;
    // Only the soft limit moves. The hard limit stays, so the destructor can raise the soft one
    // again without privileges.
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
    rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
    limit.rlim_cur = previousSoft_;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::abort();
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace testing_support
