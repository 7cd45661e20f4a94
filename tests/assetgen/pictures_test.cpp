// Runs assetgen into a temporary folder and checks every picture the game opens:
// storage (inverted PNG), size, cell grid, colour key use and the cells the game draws.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Set by main from the command line. Generate builds its shell command from it, so it must hold
// the path before RUN_ALL_TESTS starts the suite.
std::string gAssetgen;

// Opaque ARGB values in the layout Image::At returns, so a pixel equals a key only when its alpha
// is 255 as well.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
// Negative so that it cannot be confused with a real inset; 0 is a real one and means that the
// whole picture is checked.
constexpr int kNoCheck = -1;

struct Expected {
    std::string name;
    int width, height;
    // A cell width or height of 0 stands for the whole picture. With rows or columns at 0 the grid
    // check is skipped, and 0 columns count as one.
    int cellWidth, cellHeight, rows, columns;  // as the game's loader asks for them
    uint32_t key;
    int solidInset;  // key colour must not occur this far inside the border; kNoCheck: may occur anywhere
    // An empty list means that no cell is looked at. Cells in different groups are not compared
    // with each other, so unrelated pictures on one sheet go in groups of their own.
    std::vector<std::vector<int>> animations;  // cells the game draws; cells of one group must differ
};

// The number of entries matters too: TwoRunsWriteIdenticalFiles expects that many files in the
// folder. The list gives 22, the creature sheet one and the loop at the end 18, so 41. A picture
// added to the generator needs an entry here.
std::vector<Expected> Pictures() {
    std::vector<Expected> list = {
        // Glyph code g sits in cell g mod 10 + (g div 10) x 16: "A" "Z" "a" "z" "0" "9" "." "*" "=".
        {"alpha", 512, 512, 32, 32, 16, 16, kBlack, kNoCheck, {{0}, {37}, {48}, {85}, {96}, {105}, {112}, {117}, {144}}},
        {"white", 8, 8, 1, 1, 0, 0, kBlack, 0, {{0}}},
        {"DEMIROP", 512, 512, 64, 64, 8, 8, kBlack, kNoCheck,
         {{0, 1, 2}, {8, 9, 10}, {16, 17, 18}, {24, 25, 26}, {32, 40, 48, 56}}},
        {"corp", 512, 256, 0, 0, 0, 0, kWhite, kNoCheck, {{0}}},
        {"title", 1024, 768, 0, 0, 0, 0, kWhite, 0, {{0}}},
        {"M_1", 1024, 768, 0, 0, 0, 0, kWhite, 0, {{0}}},
        {"M_8", 1024, 768, 0, 0, 0, 0, kWhite, 0, {{0}}},
        {"M_2", 1024, 1024, 0, 0, 0, 0, kWhite, 0, {{0}}},
        {"M_3", 1024, 1024, 0, 0, 0, 0, kWhite, 0, {{0}}},
        {"M_4", 1400, 1400, 0, 0, 0, 0, kWhite, 0, {{0}}},
        {"M_5", 1600, 1600, 0, 0, 0, 0, kWhite, 0, {{0}}},
        {"M_6", 1800, 1800, 0, 0, 0, 0, kWhite, 0, {{0}}},
        {"M_7", 2048, 2048, 0, 0, 0, 0, kWhite, 0, {{0}}},
        {"O_1", 128, 256, 64, 64, 4, 2, kBlack, kNoCheck, {{6, 7}}},
        {"O_2", 128, 256, 64, 64, 4, 2, kBlack, kNoCheck, {}},
        {"O_3", 256, 512, 256, 256, 2, 1, kBlack, kNoCheck, {{0, 1}}},
        {"O_4", 256, 256, 256, 256, 1, 1, kBlack, kNoCheck, {{0}}},
        {"O_5", 128, 128, 128, 128, 1, 1, kWhite, kNoCheck, {{0}}},
        {"star", 32, 32, 32, 32, 0, 0, kBlack, kNoCheck, {{0}}},
        {"item", 64, 32, 32, 32, 1, 2, kBlack, kNoCheck, {{0, 1}}},
        {"OutGate", 64, 128, 64, 64, 2, 1, kBlack, kNoCheck, {{0, 1}}},
        {"note", 64, 64, 64, 64, 0, 0, kBlack, kNoCheck, {{0}}},
    };
    // The creature sheet: ten kinds of three frames in rows of four cells, then the two shots,
    // the final creature and the spawn point as one picture each.
    Expected enemy{"enemy", 1024, 256, 64, 64, 4, 16, kBlack, kNoCheck, {{40}, {44}, {48}, {60}}};
    // Rows here are four cells long while the sheet has 16 columns, so four of them share one
    // sheet row. Row 9 gives cells 36, 37 and 38; the fourth cell, 39, goes unchecked.
    for (int row = 0; row < 10; ++row) enemy.animations.push_back({row * 4, row * 4 + 1, row * 4 + 2});
    list.push_back(enemy);
    for (int i = 0; i < 9; ++i) {
        const std::string tag = std::to_string(i);
        // A damaged cover is torn in from its edges, but its middle must still show the picture.
        list.push_back({"P_" + tag, 512, 512, 512, 512, 0, 0, kRed, 24, {{0}}});
        list.push_back({"B_P_" + tag, 512, 512, 512, 512, 0, 0, kRed, 160, {{0}}});
    }
    return list;
}

// A file that cannot be opened gives an empty vector, which the callers notice through their size
// check or through the failed decode.
std::vector<unsigned char> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Reader {
    const std::vector<unsigned char>* bytes;
    size_t at;
};

// Cairo expects exactly the length it asked for, so a short rest is an error and not a partial
// read. A truncated file therefore ends as a surface with an error status.
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes->begin() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Works on its own copy, so the caller's bytes stay as stored. The step is its own inverse: the
// PNG's first byte 0x89 is stored as 0x76, and 255 - 0x76 gives 0x89 again.
std::vector<unsigned char> Uninvert(std::vector<unsigned char> bytes) {
    for (auto& b : bytes) b = static_cast<unsigned char>(255 - b);
    return bytes;
}

// The reader may live on the stack because cairo reads the whole stream before it returns. A
// failed decode gives a surface with an error status, not a null pointer, so check the status
// before building an Image.
Surface Decode(const std::vector<unsigned char>& png) {
    Reader reader{&png, 0};
    return Surface(cairo_image_surface_create_from_png_stream(ReadBytes, &reader));
}

// The casts come before the shifts because a plain byte would be promoted to a signed int, and a
// shift by 24 could reach its sign bit. The bytes 00 00 02 00 give 512. The caller must make sure
// that four bytes exist at this offset.
uint32_t BigEndian32(const std::vector<unsigned char>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// A decoded picture as the loader sees it: straight ARGB per pixel.
class Image {
public:
    explicit Image(cairo_surface_t* s)
        : width_(cairo_image_surface_get_width(s)), height_(cairo_image_surface_get_height(s)) {
        // Flushing makes cairo finish pending drawing before its memory is read directly. Rows are
        // found through the stride because cairo may pad them beyond width x 4 bytes. The pixels
        // are copied, so the image does not need the surface afterwards.
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        pixels_.resize(size_t(width_) * height_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels_[size_t(y) * width_ + x] = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    // There is no bounds check: the rectangles given to the counting methods below must lie inside
    // the picture.
    uint32_t At(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }
    // Pixels of a rectangle the loader would draw (alpha above zero and not the key).
    int Visible(int x0, int y0, int w, int h, uint32_t key) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const uint32_t p = At(x, y);
                // The comparison yields 0 or 1, so it can be added directly. The key is compared
                // with all 32 bits, alpha included.
                n += (p >> 24) != 0 && p != key;
            }
        return n;
    }
    int Count(int x0, int y0, int w, int h, uint32_t value) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += At(x, y) == value;
        return n;
    }
    // How many pixels differ between two equal-sized rectangles.
    int Differences(int ax, int ay, int bx, int by, int w, int h) const {
        // Raw values are compared, key pixels included, so a shape that merely moves over the key
        // background counts as a difference.
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) n += At(ax + x, ay + y) != At(bx + x, by + y);
        return n;
    }

private:
    int width_, height_;
    std::vector<uint32_t> pixels_;
};

// Alpha is ignored and the strongest channel decides, so pure blue counts as just as bright as
// white.
unsigned Brightest(uint32_t argb) {
    return std::max({(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF});
}

class PicturesTest : public ::testing::Test {
protected:
    // An empty path reports failure, whether the folder could not be made or the tool returned
    // non-zero. The tests assert on that path instead of stopping the set-up.
    static fs::path Generate() {
        // This has to be a writable array because mkdtemp replaces the X characters in place. The
        // pointer it returns leads into this array, so the result is turned into a path before the
        // function ends.
        char pattern[] = "/tmp/assetgen-pictures-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) return {};
        const std::string command = "'" + gAssetgen + "' --out '" + dir + "' --only pictures > /dev/null";
        if (std::system(command.c_str()) != 0) return {};
        return dir;
    }
    // Runs once for the whole suite, so the tests share the output and must not change it. The
    // second folder serves only the comparison between runs.
    static void SetUpTestSuite() {
        first_ = Generate();
        second_ = Generate();
    }
    static void TearDownTestSuite() {
        // The error code overload keeps a failed clean-up from throwing out of the tear-down.
        std::error_code ec;
        if (!first_.empty()) fs::remove_all(first_, ec);
        if (!second_.empty()) fs::remove_all(second_, ec);
    }
    static fs::path first_, second_;
};

fs::path PicturesTest::first_;
fs::path PicturesTest::second_;

// Each picture goes from stored bytes through the PNG header to decoded pixels and then to its
// cells. A failed ASSERT ends the test for the remaining pictures too, while a failed EXPECT lets
// the loop go on.
TEST_F(PicturesTest, EveryPictureDecodesWithTheSizeGridAndKeyTheGameLoads) {
    ASSERT_FALSE(first_.empty()) << "assetgen failed";
    for (const Expected& e : Pictures()) {
        SCOPED_TRACE(e.name);
        const auto stored = ReadFile(first_ / "picture" / (e.name + ".spp"));
        // The header is read by hand before decoding, and its width and height fill bytes 16 to
        // 23, so anything shorter must stop here.
        ASSERT_GT(stored.size(), 24u) << "missing or empty";
        const auto png = Uninvert(stored);
        const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        ASSERT_TRUE(std::equal(signature, signature + 8, png.begin())) << "not an inverted PNG";
        EXPECT_EQ(BigEndian32(png, 16), uint32_t(e.width));
        EXPECT_EQ(BigEndian32(png, 20), uint32_t(e.height));
        Surface surface = Decode(png);
        ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
        const Image image(surface.get());
        // The size must match before going on, since the rectangles below are derived from the
        // expected size and pixel access is unchecked.
        ASSERT_EQ(image.width(), e.width);
        ASSERT_EQ(image.height(), e.height);

        const int cw = e.cellWidth > 0 ? e.cellWidth : e.width, ch = e.cellHeight > 0 ? e.cellHeight : e.height;
        const int columns = e.columns > 0 ? e.columns : 1;
        if (e.rows > 0 && e.columns > 0) {
            EXPECT_LE(e.columns * cw, e.width) << "grid wider than the picture";
            EXPECT_LE(e.rows * ch, e.height) << "grid taller than the picture";
        } else {
            EXPECT_LE(cw, e.width);
            EXPECT_LE(ch, e.height);
        }
        if (e.solidInset != kNoCheck) {
            // The inset is taken off on both sides: 160 on a 512 wide picture leaves a 192 x 192
            // square starting at (160, 160), where no pixel may have the key colour.
            const int m = e.solidInset;
            EXPECT_EQ(image.Count(m, m, e.width - 2 * m, e.height - 2 * m, e.key), 0)
                << "key colour would punch holes into the picture";
        }
        for (const auto& group : e.animations) {
            for (int cell : group) {
                // Cells are numbered row by row. On the creature sheet with 16 columns, cell 37 is
                // column 5 of row 2, so it starts at (320, 128).
                const int x = (cell % columns) * cw, y = (cell / columns) * ch;
                // More than a fiftieth of the cell must be visible: for 64 x 64 pixels the limit
                // is 81, so 82 are needed. For the 1 x 1 cell the division gives 0, and its single
                // pixel must be visible.
                EXPECT_GT(image.Visible(x, y, cw, ch, e.key), cw * ch / 50) << "cell " << cell << " is empty";
            }
            // Visits each pair once. A group of one cell has no pairs and is only tested for being
            // visible.
            for (size_t i = 0; i < group.size(); ++i)
                for (size_t j = i + 1; j < group.size(); ++j) {
                    const int a = group[i], b = group[j];
                    const int d = image.Differences((a % columns) * cw, (a / columns) * ch, (b % columns) * cw,
                                                    (b / columns) * ch, cw, ch);
                    // For a 64 x 64 cell the limit is 40, so two frames must differ in at least 41
                    // pixels.
                    EXPECT_GT(d, cw * ch / 100) << "cells " << a << " and " << b << " look the same";
                }
        }
    }
}

TEST_F(PicturesTest, TwoRunsWriteIdenticalFiles) {
    ASSERT_FALSE(first_.empty());
    ASSERT_FALSE(second_.empty());
    size_t files = 0;
    // The walk follows the first run, and the count at the end catches a file that is missing from
    // it or was not expected.
    for (const auto& entry : fs::directory_iterator(first_ / "picture")) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto other = second_ / "picture" / entry.path().filename();
        ASSERT_TRUE(fs::exists(other));
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not the
        // contents of two byte vectors.
        EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(other)) << "bytes differ between runs";
        ++files;
    }
    EXPECT_EQ(files, Pictures().size()) << "unexpected or missing files in picture/";
}

struct KeyedArea {
    const char* name;
    int x, y, w, h;
    // This is the colour to look for and need not be the key the picture is loaded with: the entry
    // for "white" looks for white, while its key in Pictures() is black.
    uint32_t key;
    bool transparent;  // true: the whole area is key colour; false: none of it is
};

// Areas where transparency matters: the logo box and covers must not show their corners,
// the white texel must stay white, the blank glyph must stay blank.
TEST_F(PicturesTest, KeyColourIsWhereThePictureIsMeantToBeSeeThrough) {
    ASSERT_FALSE(first_.empty());
    // Glyph code 100 gives cell 0 + 10 x 16 = 160, which is column 0 of row 10, hence y = 10 * 32.
    // The second "corp" band ends at 248 + 8 = 256, the picture's lower edge.
    const KeyedArea areas[] = {
        {"corp", 0, 0, 512, 8, kWhite, true},
        {"corp", 0, 248, 512, 8, kWhite, true},
        {"white", 0, 0, 1, 1, kWhite, true},
        {"alpha", 0, 10 * 32, 32, 32, kBlack, true},  // code 100: the space
        {"alpha", 10 * 32, 0, 32, 32, kBlack, true},  // columns 10 to 15 hold no glyph
        {"P_0", 0, 0, 2, 2, kRed, true},
        {"B_P_8", 510, 510, 2, 2, kRed, true},
        {"O_5", 0, 0, 4, 4, kWhite, true},
        {"DEMIROP", 0, 0, 4, 4, kBlack, true},
        {"enemy", 0, 0, 2, 2, kBlack, true},
    };
    for (const KeyedArea& a : areas) {
        SCOPED_TRACE(a.name);
        Surface surface = Decode(Uninvert(ReadFile(first_ / "picture" / (std::string(a.name) + ".spp"))));
        ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
        const Image image(surface.get());
        const int matches = image.Count(a.x, a.y, a.w, a.h, a.key);
        // One wrong pixel fails the area: a "corp" band needs all 512 x 8 = 4096 pixels to match.
        EXPECT_EQ(matches, a.transparent ? a.w * a.h : 0);
    }
}

// The bitmap text advances 10 or 12 pixels: glyph ink wider than that would overlap its neighbours.
TEST_F(PicturesTest, GlyphsAreNarrowAndCentredInTheirCells) {
    ASSERT_FALSE(first_.empty());
    Surface surface = Decode(Uninvert(ReadFile(first_ / "picture" / "alpha.spp")));
    ASSERT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
    const Image image(surface.get());
    struct Glyph {
        char c;
        int code;
    };
    const Glyph glyphs[] = {{'M', 12}, {'W', 22}, {'m', 42}, {'w', 52}, {'0', 60}, {'@', 79}, {'%', 82}, {'.', 70}};
    for (const Glyph& g : glyphs) {
        SCOPED_TRACE(std::string(1, g.c));
        // The text packs ten codes into a sheet row that has room for 16. Code 12 becomes cell 2 +
        // 16 = 18, which starts at (64, 32).
        const int cell = g.code % 10 + (g.code / 10) * 16;
        const int x0 = (cell % 16) * 32, y0 = (cell / 16) * 32;
        // The bounds start inside out, so the first ink pixel sets all four. Without ink, right
        // stays at -1 and left at 32, which the assertion after the loop detects.
        int left = 32, right = -1, top = 32, bottom = -1;
        // Only pixels brighter than 0x30 count as ink, so the faint edges of smoothed glyphs do
        // not widen the box.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (Brightest(image.At(x0 + x, y0 + y)) > 0x30) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left) << "no ink";
        EXPECT_LE(right - left + 1, 14);
        // 15.5 is the middle of columns 0 to 31. Ink from column 9 to 22 is 14 wide and exactly
        // centred; the middle may lie up to 2 pixels to either side.
        EXPECT_NEAR((left + right) / 2.0, 15.5, 2.0);
        // The full stop is exempt because it is a small mark by nature.
        if (g.c != '.') {
            EXPECT_GE(bottom - top + 1, 14) << "glyph too small to read";
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Checked only after InitGoogleTest has taken its own flags out of argv, so the path is the
    // first argument even when a test filter is given. Status 2 differs from the 1 that failed
    // tests return.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH_TO_ASSETGEN\n", argv[0]);
        return 2;
    }
    gAssetgen = argv[1];
    return RUN_ALL_TESTS();
}
