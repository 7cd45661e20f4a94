/*
 * Feeds SdlImageCodec hand-built PNG, BMP, TGA and JPEG bytes and checks the pixels or the refusal
 * that comes back. Small builders assemble valid files field by field, and helpers then cut, patch
 * or re-declare them so that each case differs from a good file in a known way. Damaged input goes
 * through DecodeWithin, which turns a decoder that hangs into a failed test instead of a stuck
 * run. Decoded pictures are expected as RGBA rows from top to bottom, whatever order the format
 * stores, and a refusal must come with an error text.
 */
#include "platform/sdl_image_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "bounded_call.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Shifts of 24, 16, 8 and 0 put the highest byte first, the order PNG uses for lengths, sizes and
// checksums; 70 becomes 0, 0, 0, 70.
void PutBigEndian32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Bitwise CRC-32 as PNG chunks need it: the register starts with all bits set and is inverted at
// the end, and bits are taken lowest first.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // When the low bit is 1, 0 - 1 wraps to all ones and the polynomial is applied; when it is
        // 0 the mask is 0 and this is a plain shift.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends length, type, data and checksum. The length counts the data alone while the checksum
// covers type and data, which is why the two are joined first. `type` must have at least four
// characters.
void PutChunk(Bytes& png, const char* type, const Bytes& data) {
    PutBigEndian32(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBigEndian32(png, Crc32(typed.data(), typed.size()));
}

// An 8-bit RGBA PNG written by hand with stored (uncompressed) deflate blocks, so the decoder
// is checked against bytes no encoder under test produced.
Bytes MakePng(int width, int height, const Bytes& rgba) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        raw.insert(raw.end(), rgba.begin() + y * width * 4, rgba.begin() + (y + 1) * width * 4);
    }
    Bytes zlib = {0x78, 0x01, 0x01};  // header, then one final stored block
    // A stored block has a 16-bit length, so the rows with their filter bytes must stay within
    // 65535 bytes. The 2 x 2 picture needs 2 * (1 + 8) = 18.
    const auto n = static_cast<std::uint16_t>(raw.size());
    // The length is written low byte first and then again with its bits inverted: 18 gives 12 00
    // ED FF in hex. Inflate rejects a block whose two halves do not match.
    zlib.insert(zlib.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                             static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    // Adler-32 over the uncompressed bytes, which closes the zlib stream: `a` sums the bytes
    // starting from 1, `b` sums the successive values of `a`, and `b` goes in the upper half.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBigEndian32(zlib, (b << 16) | a);

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBigEndian32(header, static_cast<std::uint32_t>(width));
    PutBigEndian32(header, static_cast<std::uint32_t>(height));
    // Eight bits a channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

// A 2 x 2 picture whose four pixels differ in every channel.
const Bytes kPixels = {
    255, 0, 0, 255,   0, 255, 0, 128,  // top row: opaque red, half-transparent green
    0, 0, 255, 0,     10, 20, 30, 40,  // bottom row: transparent blue, a dim grey
};

TEST(ImageCodecTest, DecodesPngToRgbaRowsTopToBottom) {
    SdlImageCodec codec;
    const Bytes png = MakePng(2, 2, kPixels);
    Image image;
    std::string error;
    ASSERT_TRUE(codec.Decode(png.data(), png.size(), image, error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    // Comparing whole rows also demands that the fully transparent pixel keeps its blue and that
    // partial alpha does not darken the green.
    EXPECT_EQ(image.rgba, kPixels);
}

TEST(ImageCodecTest, DecodesBottomUpBmp) {
    // 2 x 2, 24 bits, rows stored bottom row first, pixels as B, G, R, rows padded to 4 bytes.
    Bytes bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
                 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,
                 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                 /* bottom */ 3, 2, 1, 6, 5, 4, 0, 0,
                 /* top */ 9, 8, 7, 12, 11, 10, 0, 0};
    SdlImageCodec codec;
    Image image;
    std::string error;
    ASSERT_TRUE(codec.Decode(bmp.data(), bmp.size(), image, error)) << error;
    // The top row is stored last as 9, 8, 7 and 12, 11, 10, so it comes first here as 7, 8, 9 and
    // 10, 11, 12. A 24-bit file has no alpha, so each pixel gets 255.
    const Bytes expected = {7, 8, 9, 255, 10, 11, 12, 255, 1, 2, 3, 255, 4, 5, 6, 255};
    EXPECT_EQ(image.rgba, expected);
}

TEST(ImageCodecTest, DecodesPalettedBmpThroughItsPalette) {
    // 2 x 2, 8 bits with a palette of two colours (B, G, R, unused); rows bottom first, padded.
    Bytes bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,
                 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 8, 0, 0, 0,
                 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                 30, 20, 10, 0, 0, 0, 255, 0,
                 /* bottom */ 1, 1, 0, 0,
                 /* top */ 0, 1, 0, 0};
    SdlImageCodec codec;
    Image image;
    std::string error;
    ASSERT_TRUE(codec.Decode(bmp.data(), bmp.size(), image, error)) << error;
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // Index 0 is stored as 30, 20, 10 and becomes 10, 20, 30; index 1 is stored as 0, 0, 255 and
    // becomes red. The top row is 0, 1 and the bottom row 1, 1. The palette's fourth byte is 0 but
    // must not be taken for alpha.
    const Bytes expected = {10, 20, 30, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    EXPECT_EQ(image.rgba, expected);
}

// Copies without the terminating zero, so the bytes are just what a text file would hold.
Bytes Text(const char* text) {
    return Bytes(text, text + std::strlen(text));
}

TEST(ImageCodecTest, RejectsDataThatIsNoImage) {
    struct Case {
        const char* name;
        Bytes data;
    };
    Bytes truncated = MakePng(2, 2, kPixels);
    // The whole picture is 86 bytes, so the 43 kept end two bytes into the IDAT data: the header
    // is complete but the pixels are not.
    truncated.resize(truncated.size() / 2);
    const Case cases[] = {
        {"empty", {}},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e', ' ', 'a', 't', ' ', 'a', 'l', 'l'}},
        {"signature only", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
        {"truncated png", truncated},
        // Formats the image library would take by their content, none of which a picture
        // file is (the image library also leaked on a damaged SVG).
        {"svg", Text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">"
                     "<rect width=\"2\" height=\"2\" fill=\"red\"/></svg>")},
        {"damaged svg", Bytes{0x3f, 0x73, 0x3c, 0x73, 0x76, 0x67, 0x3c, 0xe5, 0x0a, 0x00, 0x8c, 0xc9, 0x98}},
        {"gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0, 0, 0, 0x21,
                      0xf9, 4, 1, 0, 0, 0, 0, 0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3b}},
        {"xpm", Text("/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n")},
    };
    SdlImageCodec codec;
    for (const Case& c : cases) {
        Image image;
        std::string error;
        EXPECT_FALSE(codec.Decode(c.data.data(), c.data.size(), image, error)) << c.name;
        // A refusal without a message would leave the caller nothing to report, so both are
        // demanded.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Decodes on a thread of its own: whether it succeeded and its error, or nothing when the
// decoder did not return in time (the thread, which may outlive the test, owns its copies).
std::shared_ptr<std::pair<bool, std::string>> DecodeWithin(const Bytes& bytes, int milliseconds) {
    auto outcome = std::make_shared<std::pair<bool, std::string>>(true, "");
    // Made here, as the game makes its codec on the main thread: the codec then lets go of the
    // image library's per-thread error buffer after a decode on another thread.
    auto codec = std::make_shared<SdlImageCodec>();
    const bool finished = testing_support::FinishesWithin(
        [data = bytes, outcome, codec] {
            Image image;
            outcome->first = codec->Decode(data.data(), data.size(), image, outcome->second);
        },
        milliseconds);
    // On a timeout the pair is withheld, because the thread may still be writing to it.
    return finished ? outcome : nullptr;
}

// Offsets in the 2 x 2 picture: signature 0..7, IHDR 8..32, IDAT from 33, IEND the last 12 bytes.
constexpr std::size_t kIdatAt = 33;

// Overwrites the four length bytes of the chunk starting at `chunkAt` and leaves everything else
// as it was. The checksum does not cover the length, so it still fits the real data and the false
// length is the sole damage. 1,000,000 is written as 00 0F 42 40 in hex.
Bytes WithLength(Bytes png, std::size_t chunkAt, std::uint32_t length) {
    for (int i = 0; i < 4; ++i) png[chunkAt + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    return png;
}

// Meant for sizes up to the current one; a larger size would pad with zeros instead of cutting.
Bytes CutTo(Bytes png, std::size_t size) {
    png.resize(size);
    return png;
}

// The picture with an ancillary chunk (a background colour, as our encoder writes) after IHDR.
Bytes WithBackgroundChunk(const Bytes& png) {
    Bytes chunk;
    // For a true-colour picture the background is three 16-bit samples, hence six bytes of data
    // and a chunk of 18 in all.
    PutChunk(chunk, "bKGD", {0, 0, 0, 0, 0, 0});
    // The new chunk takes the place where IDAT was, so in the result kIdatAt addresses the bKGD
    // chunk and IDAT moves on to 51.
    Bytes out(png.begin(), png.begin() + kIdatAt);
    out.insert(out.end(), chunk.begin(), chunk.end());
    out.insert(out.end(), png.begin() + kIdatAt, png.end());
    return out;
}

TEST(ImageCodecTest, DamagedPngChunksFailAtOnce) {
    const Bytes good = MakePng(2, 2, kPixels);
    // An IEND chunk has no data, so it is 4 + 4 + 4 bytes; in this 86-byte picture it starts at
    // 74.
    const std::size_t iendAt = good.size() - 12;
    const Bytes background = WithBackgroundChunk(good);
    struct Case {
        const char* name;
        Bytes data;
    };
    // Cuts cover the fields of a chunk in turn, and lengths run from slightly wrong to enormous.
    // The IDAT data is really 74 - 33 - 12 = 29 bytes, so "one too many" declares 30 and makes the
    // first checksum byte count as data. 0xFFFFFFF0 lies beyond the 31-bit limit PNG sets and
    // would be negative in a signed 32-bit integer.
    const Case cases[] = {
        {"cut inside the IHDR data", CutTo(good, 20)},
        {"cut inside the IHDR CRC", CutTo(good, 31)},
        {"cut inside the IDAT length", CutTo(good, kIdatAt + 2)},
        {"cut inside the IDAT type", CutTo(good, kIdatAt + 6)},
        {"cut just after the IDAT type", CutTo(good, kIdatAt + 8)},
        {"cut inside the IDAT data", CutTo(good, kIdatAt + 12)},
        {"cut inside the IDAT CRC", CutTo(good, iendAt - 2)},
        {"cut before IEND", CutTo(good, iendAt)},
        {"cut inside the IEND CRC", CutTo(good, good.size() - 1)},
        {"IHDR length 1,000,000", WithLength(good, 8, 1000000)},
        {"IDAT length one too many", WithLength(good, kIdatAt, static_cast<std::uint32_t>(iendAt - kIdatAt - 12 + 1))},
        {"IDAT length 1,000,000", WithLength(good, kIdatAt, 1000000)},
        {"IDAT length past 31 bits", WithLength(good, kIdatAt, 0xFFFFFFF0u)},
        {"IEND length 8", WithLength(good, iendAt, 8)},
        {"cut inside the bKGD type", CutTo(background, kIdatAt + 6)},
        {"cut inside the bKGD data", CutTo(background, kIdatAt + 10)},
        {"bKGD length 1,000,000", WithLength(background, kIdatAt, 1000000)},
    };
    for (const Case& c : cases) {
        const auto outcome = DecodeWithin(c.data, 5000);
        // Null means the time ran out, so the test must stop before it looks into the pair.
        ASSERT_TRUE(outcome) << c.name << ": the decoder did not return";
        EXPECT_FALSE(outcome->first) << c.name;
        EXPECT_FALSE(outcome->second.empty()) << c.name;
    }
}

TEST(ImageCodecTest, BytesAfterIendAreIgnored) {
    Bytes png = MakePng(2, 2, kPixels);
    png.insert(png.end(), {1, 2, 3});
    SdlImageCodec codec;
    Image image;
    std::string error;
    ASSERT_TRUE(codec.Decode(png.data(), png.size(), image, error)) << error;
    EXPECT_EQ(image.rgba, kPixels);
}

// The 2 x 2 picture with its header saying `width` x `height` (the header's CRC made right).
Bytes PngDeclaring(std::uint32_t width, std::uint32_t height) {
    const Bytes good = MakePng(2, 2, kPixels);
    // Offsets 16 to 28 are the 13 data bytes of IHDR, after the signature, the chunk length and
    // the type. Width fills the first four and height the next four.
    Bytes header(good.begin() + 16, good.begin() + 29);
    for (int i = 0; i < 4; ++i) {
        header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        header[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    Bytes png(good.begin(), good.begin() + 8);
    // Building the chunk afresh gives a matching checksum, so a refusal cannot be blamed on a
    // corrupt header.
    PutChunk(png, "IHDR", header);
    png.insert(png.end(), good.begin() + kIdatAt, good.end());
    return png;
}

// Writes the lowest `bytes` bytes of `v`, lowest first, as BMP and TGA store numbers;
// PutLittle(out, 70, 4) appends 70, 0, 0, 0.
void PutLittle(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Builds a 32-bit BMP with a 14-byte file header, a 40-byte info header and 16 bytes of pixels, 70
// in all. The pixels fit just 2 x 2, whatever sides are declared.
Bytes BmpDeclaring(std::int32_t width, std::int32_t height) {
    Bytes bmp = {'B', 'M'};
    PutLittle(bmp, 70, 4);
    PutLittle(bmp, 0, 4);
    PutLittle(bmp, 54, 4);
    PutLittle(bmp, 40, 4);
    PutLittle(bmp, static_cast<std::uint32_t>(width), 4);
    // A negative height means rows stored top down; -2 passes through the unsigned cast as
    // 0xFFFFFFFE, its two's complement form.
    PutLittle(bmp, static_cast<std::uint32_t>(height), 4);
    PutLittle(bmp, 1, 2);
    PutLittle(bmp, 32, 2);
    // Compression, image size, both resolutions and the two colour counts, all zero: uncompressed
    // and without a palette.
    for (int i = 0; i < 6; ++i) PutLittle(bmp, 0, 4);
    bmp.resize(bmp.size() + 16, 0x7F);
    return bmp;
}

// An 18-byte header for uncompressed true colour (type 2), 32 bits a pixel with 8 of them alpha,
// followed by 16 bytes of pixels however large the declared sides are.
Bytes TgaDeclaring(std::uint16_t width, std::uint16_t height) {
    Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PutLittle(tga, width, 2);
    PutLittle(tga, height, 2);
    tga.insert(tga.end(), {32, 8});
    tga.resize(tga.size() + 16, 0x7F);
    return tga;
}

// Holds a JFIF header and a baseline frame header but no tables or scan, so it can declare a size
// without containing a picture. The frame header stores height before width, both high byte first.
Bytes JpegDeclaring(std::uint16_t width, std::uint16_t height) {
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0,
                  0xFF, 0xC0, 0, 17, 8};
    jpeg.insert(jpeg.end(), {static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                             static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width)});
    // Three components, each with its number, sampling factors and quantisation table, then the
    // end-of-image marker.
    jpeg.insert(jpeg.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xD9});
    return jpeg;
}

// A 2 x 2 true-colour TGA of kPixels, rows top down (descriptor 0x28), pixels in BGRA order.
Bytes Tga2x2() {
    Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28};
    for (std::size_t i = 0; i < kPixels.size(); i += 4)
        tga.insert(tga.end(), {kPixels[i + 2], kPixels[i + 1], kPixels[i], kPixels[i + 3]});
    return tga;
}

TEST(ImageCodecTest, SoundTgaPicturesDecodeAndDamagedOnesAreRefused) {
    SdlImageCodec codec;
    Image image;
    std::string error;
    ASSERT_TRUE(codec.Decode(Tga2x2().data(), Tga2x2().size(), image, error)) << error;
    EXPECT_EQ(image.rgba, kPixels);

    // Run-length: one packet of four pixels of one colour.
    const Bytes runs = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28, 0x83, 30, 20, 10, 255};
    // In the packet byte 0x83 the top bit marks a run and the low seven bits hold the count minus
    // one, so 3 means four pixels. The run crosses from the first row into the second.
    ASSERT_TRUE(codec.Decode(runs.data(), runs.size(), image, error)) << error;
    EXPECT_EQ(image.rgba, (Bytes{10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255}));

    struct Case {
        const char* name;
        Bytes data;
    };
    // Returns a good TGA with one header byte changed. Offset 1 is the colour map type, 2 the
    // image type, 5 the low byte of the colour map length, 12 the low byte of the width and 16 the
    // pixel depth. Width is 2, so clearing its low byte makes it 0.
    auto with = [](std::size_t at, std::uint8_t value) {
        Bytes tga = Tga2x2();
        tga[at] = value;
        return tga;
    };
    Bytes cut = Tga2x2();
    cut.pop_back();
    Bytes runsCut = runs;
    // Takes one byte off the colour after the packet byte, leaving three of the four that a 32-bit
    // pixel needs.
    runsCut.pop_back();
    const Case cases[] = {
        {"pixels cut short", cut},
        {"run-length pixels cut short", runsCut},
        {"unknown image type", with(2, 4)},
        {"unknown pixel depth", with(16, 130)},
        {"colour map on a true-colour picture", with(1, 1)},
        {"colour map type 255", with(1, 255)},
        {"colour map length without a map", with(5, 20)},
        {"no width", with(12, 0)},
        // Found by fuzzing: 21 and 22 bytes that made the image library allocate 100 MB.
        {"fuzzed header 1", Bytes{0x89, 0x40, 0x03, 0xff, 0xb7, 0xf4, 0, 0, 0, 0x4d, 0xff, 0xf4, 0xf9, 0, 0xb5, 0x0c,
                                 0x08, 0, 0xff, 0, 0x82}},
        {"fuzzed header 2", Bytes{0x89, 0x40, 0x03, 0x46, 0xb7, 0xf4, 0x0a, 0xd0, 0x48, 0x0d, 0x0a, 0xff, 0xe9, 0x1a,
                                 0x52, 0x07, 0x08, 0, 0x09, 0x01, 0, 0x42}},
    };
    for (const Case& c : cases) {
        const auto outcome = DecodeWithin(c.data, 2000);
        ASSERT_TRUE(outcome) << c.name << ": the decoder did not return";
        EXPECT_FALSE(outcome->first) << c.name;
        // The error must name the format, so a refusal with a general message does not pass.
        EXPECT_NE(outcome->second.find("TGA"), std::string::npos) << c.name << ": " << outcome->second;
    }
}

TEST(ImageCodecTest, DamagedBmpHeadersAreRefused) {
    const Bytes good = BmpDeclaring(2, 2);
    SdlImageCodec codec;
    Image image;
    std::string error;
    // The unpatched file has to decode first; otherwise the refusals below would prove nothing
    // about the field each case changes.
    ASSERT_TRUE(codec.Decode(good.data(), good.size(), image, error)) << error;

    // Overwrites a little-endian field in a copy of the good file. Offset 10 is where the pixels
    // start, 14 the info header size, 18 the width, 26 the planes, 28 the bits a pixel and 30 the
    // compression. Pixels really start at 54, so a start of 20 falls inside the headers and 1000
    // lies past the 70 bytes of the file.
    auto with = [&good](std::size_t at, std::uint32_t value, int bytes) {
        Bytes bmp = good;
        for (int i = 0; i < bytes; ++i) bmp[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        return bmp;
    };
    Bytes cut = good;
    cut.pop_back();
    struct Case {
        const char* name;
        Bytes data;
    };
    const Case cases[] = {
        {"pixels cut short", cut},
        {"32,252 bits a pixel", with(28, 32252, 2)},
        {"no planes", with(26, 0, 2)},
        {"header size 0x66020000", with(14, 0x66020000u, 4)},
        {"unknown compression", with(30, 7, 4)},
        {"pixels start past the end", with(10, 1000, 4)},
        {"pixels start inside the header", with(10, 20, 4)},
        {"no width", with(18, 0, 4)},
        // Found by fuzzing: 68 bytes that kept the image library busy half a second and 350 MB.
        {"fuzzed header", Bytes{0x42, 0x4d, 0xef, 0x30, 0, 0, 0x0d, 0x0a, 0x97, 0, 0x02, 0, 0, 0, 0, 0, 0x02,
                               0x66, 0x4f, 0x0d, 0, 0, 0, 0x06, 0, 0, 0xfc, 0x7d, 0x0f, 0, 0x02, 0, 0, 0,
                               0xbd, 0xb2, 0, 0x03, 0xc4, 0x1d, 0x03, 0x03, 0x03, 0x03, 0x83, 0x03, 0x03, 0x03, 0xfb, 0x81, 0,
                               0, 0, 0x01, 0, 0, 0x9b, 0xff, 0xff, 0xff, 0xfa, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
    };
    for (const Case& c : cases) {
        const auto outcome = DecodeWithin(c.data, 2000);
        ASSERT_TRUE(outcome) << c.name << ": the decoder did not return";
        EXPECT_FALSE(outcome->first) << c.name;
        EXPECT_NE(outcome->second.find("BMP"), std::string::npos) << c.name << ": " << outcome->second;
    }
}

// A damaged header may declare sides up to 65535 (TGA, JPEG) or more; the image library would
// allocate all of it (17 GB) before finding the data short.
TEST(ImageCodecTest, PicturesDeclaringHugeSidesAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        Bytes data;
        bool tooLarge;
    };
    // The sides are tried just past the limit in each direction (8193), far past it, and exactly
    // on it (8192), which must still be accepted as a size. A top-down BMP is judged by its height
    // without the sign, so -30000 is too large and -2 is not.
    const Case cases[] = {
        {"png 20000 x 20000", PngDeclaring(20000, 20000), true},
        {"png 8193 x 1", PngDeclaring(8193, 1), true},
        {"png 1 x 8193", PngDeclaring(1, 8193), true},
        {"bmp 65535 x 65535", BmpDeclaring(65535, 65535), true},
        {"bmp top down 30000 high", BmpDeclaring(4, -30000), true},
        {"tga 65535 x 65535", TgaDeclaring(65535, 65535), true},
        {"jpeg 65535 x 65535", JpegDeclaring(65535, 65535), true},
        {"tga 8192 x 1", TgaDeclaring(8192, 1), false},
        {"bmp 2 x 2 top down", BmpDeclaring(2, -2), false},
    };
    for (const Case& c : cases) {
        const auto outcome = DecodeWithin(c.data, 2000);
        ASSERT_TRUE(outcome) << c.name << ": the decoder did not return";
        // Success is not demanded of the small ones: 8192 x 1 at 32 bits needs 32768 bytes and the
        // file has 16, so it may fail for lack of data. What matters is that the size message
        // appears just for the large ones.
        if (c.tooLarge) {
            EXPECT_FALSE(outcome->first) << c.name;
        }
        EXPECT_EQ(outcome->second.find("larger than 8192 x 8192") != std::string::npos, c.tooLarge)
            << c.name << ": " << outcome->second;
    }
}

TEST(ImageCodecTest, EncodedPngDecodesToTheSamePixels) {
    SdlImageCodec codec;
    Image original{2, 2, kPixels};
    Bytes png;
    ASSERT_TRUE(codec.EncodePng(original, png));
    // Guards the index below and requires more than the 8-byte signature; byte 1 of that signature
    // is 'P'.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Image decoded;
    std::string error;
    ASSERT_TRUE(codec.Decode(png.data(), png.size(), decoded, error)) << error;
    EXPECT_EQ(decoded.rgba, kPixels);
}

TEST(ImageCodecTest, RefusesToEncodeInconsistentImages) {
    SdlImageCodec codec;
    Bytes png;
    EXPECT_FALSE(codec.EncodePng(Image{0, 0, {}}, png));
    // Four pixels need 16 bytes; 12 would suit RGB without alpha, so encoding must be refused
    // rather than read past the end.
    EXPECT_FALSE(codec.EncodePng(Image{2, 2, Bytes(12)}, png));
}

}  // namespace
}  // namespace platform
