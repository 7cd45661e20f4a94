/*
 * Turns a picture file whose bytes are stored complemented into pixels, or into a fault that says
 * why there are none. ReadWhole fetches the file, the bytes are inverted in place and the codec
 * gets them; a decoded image then has its colour key applied, while a refusal sends the same bytes
 * to ClassifyRefusal. The result tells the stages apart: kFail when reading failed, kInvalidData
 * when the bytes were read but gave no picture. Nothing is kept between calls.
 */
#include "gfx/picture_decoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/picture_header.h"
#include "platform/png_structure.h"

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The whole file; on failure the picture says why.
bool ReadWhole(const platform::Platform& platform, const char* path, std::vector<std::uint8_t>& out,
               DecodedPicture& failure) {
    std::string resolved = path;
    if (platform.files) resolved = platform.files->ResolveCase(path);
    // Cleared so that an error left by an earlier call, such as the path lookup, is not taken for
    // the reason this read failed.
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(resolved.c_str(), "rb"));
    bool read = false;
    // A first byte is read before the size is asked: a folder opens, and its "size" would be
    // the largest offset there is.
    const int first = file ? std::fgetc(file.get()) : EOF;
    // End of file without an error flag means a file of no bytes. That counts as read, so the
    // caller goes on to report Empty rather than Unreadable.
    if (first == EOF && file && !std::ferror(file.get())) {
        out.clear();
        return true;
    }
    if (first != EOF && std::fseek(file.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(file.get());
        // Back to the start, since the test read took the first byte and the size query moved to
        // the end.
        if (size >= 0 && std::fseek(file.get(), 0, SEEK_SET) == 0) {
            out.resize(static_cast<std::size_t>(size));
            read = size == 0 || std::fread(out.data(), 1, out.size(), file.get()) == out.size();
        }
    }
    if (read) return true;
    // Copied at once, before another library call can change errno. The result needs no setting
    // here: it is still the default kFail.
    const int error = errno;
    failure.fault = !file && error == ENOENT ? PictureFault::Missing : PictureFault::Unreadable;
    if (error != 0) failure.detail = std::strerror(error);
    return false;
}

bool StartsWith(const std::uint8_t* data, std::size_t size, std::initializer_list<std::uint8_t> start) {
    return size >= start.size() && std::equal(start.begin(), start.end(), data);
}

// Why the codec refused these bytes (already inverted back); its own words are kept when they
// say more than the fault does.
void ClassifyRefusal(const std::vector<std::uint8_t>& bytes, const std::string& codecError, DecodedPicture& picture) {
    if (bytes.empty()) {
        picture.fault = PictureFault::Empty;
        return;
    }
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    // The caller has already flipped the bytes, so flipping a copy of the first 8 shows them as
    // they lie in the file. A plain JPEG starts FF D8 FF on disk, arrives here as 00 27 00 and
    // flips back to FF D8 FF: NotInverted. The copy leaves bytes as they were for the tests below.
    std::vector<std::uint8_t> stored(bytes.begin(), bytes.begin() + static_cast<long>(std::min<std::size_t>(size, 8)));
    InvertBytes(stored.data(), static_cast<int>(stored.size()));
    if (platform::LooksLikePng(stored.data(), stored.size()) ||
        StartsWith(stored.data(), stored.size(), {0xFF, 0xD8, 0xFF})) {
        picture.fault = PictureFault::NotInverted;
        return;
    }
    platform::PictureFormat format;
    if (platform::LooksLikePng(data, size)) format = platform::PictureFormat::Png;
    else if (StartsWith(data, size, {0xFF, 0xD8, 0xFF})) format = platform::PictureFormat::Jpeg;
    else if (StartsWith(data, size, {'B', 'M'})) format = platform::PictureFormat::Bmp;
    else {
        picture.fault = PictureFault::NotAPicture;
        return;
    }
    picture.detail = codecError;
    std::uint32_t width = 0, height = 0;
    std::string walk;
    // The size is tested first, so an oversized PNG that is also cut short is reported as
    // TooLarge. Damaged is what remains once neither cause is found.
    if (platform::DeclaredPictureSize(format, data, size, width, height) &&
        (width > platform::kLargestPictureSide || height > platform::kLargestPictureSide)) {
        picture.fault = PictureFault::TooLarge;
    } else if (format == platform::PictureFormat::Png && !platform::CheckPngChunks(data, size, walk)) {
        picture.fault = PictureFault::CutShort;
        picture.detail = walk;
    } else {
        picture.fault = PictureFault::Damaged;
    }
}

// The key is ARGB while the pixels lie in RGBA order, so it is split into bytes first. 0xFF000000
// gives a = 255 and r = g = b = 0: opaque black pixels are cleared, and black with any other alpha
// stays.
void ApplyColorKey(platform::Image& image, std::uint32_t key) {
    if (key == 0) return;
    const std::uint8_t a = key >> 24, r = key >> 16, g = key >> 8, b = key;
    std::uint8_t* p = image.rgba.data();
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (p[i] == r && p[i + 1] == g && p[i + 2] == b && p[i + 3] == a)
            p[i] = p[i + 1] = p[i + 2] = p[i + 3] = 0;
}

}  // namespace

// Its own inverse: 0x89 becomes 0x76 and a second pass restores it. A length of 0 returns before
// the buffer is touched, so an empty vector's data() may be passed.
int InvertBytes(std::uint8_t* buffer, int length) {
    if (length <= 0) return 0;
    for (int i = 0; i < length; ++i) buffer[i] = static_cast<std::uint8_t>(~buffer[i]);
    return length;
}

DecodedPicture DecodeSpp(const platform::Platform& platform, const char* path, std::uint32_t colorKey) {
    std::vector<std::uint8_t> bytes;
    DecodedPicture failure;
    if (!path) {
        failure.fault = PictureFault::Missing;
        return failure;
    }
    if (!ReadWhole(platform, path, bytes, failure)) return failure;
    return DecodeSppBytes(platform.images, bytes, colorKey);
}

DecodedPicture DecodeSppBytes(platform::ImageCodec* codec, std::vector<std::uint8_t>& bytes, std::uint32_t colorKey) {
    DecodedPicture picture;
    InvertBytes(bytes.data(), static_cast<int>(bytes.size()));
    std::string error;
    // A missing codec and an empty file take the same way out as a refusal. The bytes must already
    // be inverted back here, because ClassifyRefusal counts on it.
    if (!codec || bytes.empty() || !codec->Decode(bytes.data(), bytes.size(), picture.image, error)) {
        picture.result = kInvalidData;
        ClassifyRefusal(bytes, error, picture);
        return picture;
    }
    ApplyColorKey(picture.image, colorKey);
    picture.result = kOk;
    return picture;
}

// Shares ReadWhole and ClassifyRefusal with DecodeSpp and keeps the same order of steps, which is
// what makes the faults agree; a change to one path belongs in the other too.
DecodedPicture CheckSpp(const platform::Platform& platform, const char* path) {
    std::vector<std::uint8_t> bytes;
    DecodedPicture picture;
    if (!path) {
        picture.fault = PictureFault::Missing;
        return picture;
    }
    if (!ReadWhole(platform, path, bytes, picture)) return picture;
    InvertBytes(bytes.data(), static_cast<int>(bytes.size()));
    std::string error;
    if (!platform.images || bytes.empty() || !platform.images->Check(bytes.data(), bytes.size(), error)) {
        picture.result = kInvalidData;
        ClassifyRefusal(bytes, error, picture);
        return picture;
    }
    picture.result = kOk;
    return picture;
}
