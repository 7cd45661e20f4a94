/*
 * Tests the rules for spending note power, cycling through owned instruments and moving a menu
 * cursor, mostly as tables of a start state, a call and the result wanted. The rest drives the
 * book pictures through a headless platform: it writes picture files to a temporary folder, builds
 * a graphics device and then a book set over them, draws, and reads back quads, texture pixels and
 * error messages. The device gets an error sink that records messages and, in one test, a codec
 * that counts decodes. The files must be in place before the book set is constructed, since
 * missing or damaged ones may be reported there.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gfx/error_sink.h"
#include "gfx/graphics_device.h"
#include "platform/headless/headless_platform.h"
#include "progress/instrument_set.h"
#include "progress/menu_item.h"
#include "progress/note_status.h"
#include "progress/picture_book_set.h"
#include "test_support.h"

namespace {

// start is written as note power, count power, size power. countPower and sizePower are the values
// wanted after one adjustment by delta, and what names the row in a failure message.
struct AdjustCase {
    const char* what;
    NoteStatus start;
    bool count;  // AdjustCount, else AdjustSize
    int delta;
    int countPower;
    int sizePower;
};

// What remains is the note power less the two powers already spent, and an increase is cut to it:
// {20, 6, 5} leaves 9, so a delta of 100 takes the count from 6 to 15. A decrease stops at 3 for
// the count and at 5 for the size.
TEST(NoteStatusTest, AdjustKeepsMinimumsAndNeverSpendsMoreThanRemains) {
    const AdjustCase cases[] = {
        {"new game, +1 count with nothing left", {11, 6, 5}, true, +1, 6, 5},
        {"count at its minimum", {11, 3, 5}, true, -1, 3, 5},
        {"size at its minimum", {11, 6, 5}, false, -1, 6, 5},
        {"one power left goes to count", {12, 6, 5}, true, +1, 7, 5},
        {"one power left goes to size", {12, 6, 5}, false, +1, 6, 6},
        {"a large delta takes only what remains", {20, 6, 5}, true, +100, 15, 5},
        {"lowering count frees power", {11, 6, 5}, true, -1, 5, 5},
    };
    for (const AdjustCase& c : cases) {
        NoteStatus s = c.start;
        if (c.count) s.AdjustCount(c.delta);
        else s.AdjustSize(c.delta);
        EXPECT_EQ(s.countPower, c.countPower) << c.what;
        EXPECT_EQ(s.sizePower, c.sizePower) << c.what;
    }
}

// The start leaves 14 - 6 - 5 = 3 to spend, just enough for one more note. Count powers 6 and 7
// both give 2 notes and 9 gives 3, so a single point spent may not show in the number of notes.
TEST(NoteStatusTest, ThreePowerMakeOneMoreNote) {
    NoteStatus s{14, 6, 5};
    EXPECT_EQ(s.BaseCount(), 2);
    s.AdjustCount(+1);
    EXPECT_EQ(s.BaseCount(), 2);
    s.AdjustCount(+1);
    s.AdjustCount(+1);
    EXPECT_EQ(s.countPower, 9);
    EXPECT_EQ(s.BaseCount(), 3);
    EXPECT_EQ(s.Remaining(), 0);
}

// owned lists instrument indices in the order they were got; selected and expected are instrument
// indices too, not positions in that list.
struct SelectCase {
    const char* what;
    std::vector<int> owned;
    int selected;
    bool next;
    int expected;
};

// Selecting steps through positions in owned, not through instrument numbers: in {0, 2, 1},
// previous from instrument 1 (position 2) is instrument 2 (position 1). A selection that is not
// owned has no position, so next enters at the front and previous at the back. With an empty list
// there is nothing to step to, and the selection stays.
TEST(InstrumentSetTest, SelectFollowsTheOrderOfOwning) {
    const SelectCase cases[] = {
        {"organ bought before flute: next from voice", {0, 2}, 0, true, 2},
        {"next from the last wraps to voice", {0, 2}, 2, true, 0},
        {"prev from the first wraps to the last", {0, 2}, 0, false, 2},
        {"prev from the last", {0, 2, 1}, 1, false, 2},
        {"selection not owned: next gives voice", {0, 1}, 2, true, 0},
        {"selection not owned: prev gives the last", {0, 1}, 2, false, 1},
        {"nothing owned: prev keeps the selection", {}, 1, false, 1},
    };
    for (const SelectCase& c : cases) {
        InstrumentSet set;
        set.owned = c.owned;
        set.selected = c.selected;
        if (c.next) set.SelectNext();
        else set.SelectPrev();
        EXPECT_EQ(set.selected, c.expected) << c.what;
    }
}

TEST(InstrumentSetTest, BonusesOfTheInstruments) {
    InstrumentSet set;
    // The loop below indexes entries 0 to 2, so a shorter list has to stop the test here.
    ASSERT_EQ(set.instruments.size(), 3u);
    // Rows are instrument indices; columns are valueA, valueB, sizeBonus and countBonus, with size
    // before count.
    const int expected[3][4] = {{0, 0, 0, 0}, {200, 1, 1, 3}, {1000, 2, 0, 3}};
    for (int i = 0; i < 3; ++i) {
        const InstrumentEntry& e = *set.instruments[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.valueA, expected[i][0]) << i;
        EXPECT_EQ(e.valueB, expected[i][1]) << i;
        EXPECT_EQ(e.sizeBonus, expected[i][2]) << i;
        EXPECT_EQ(e.countBonus, expected[i][3]) << i;
    }
    // A new set already owns instrument 0 and has it selected, so the selection is an owned one
    // from the start.
    EXPECT_EQ(set.owned, std::vector<int>{0});
    EXPECT_EQ(set.selected, 0);
}

// A cursor of -1 means no child is chosen yet. From there both directions go to the first child,
// which needs a case of its own: plain wrapping for previous would give (-1 - 1 + 3) % 3 = 1.
TEST(MenuItemTest, CursorWrapsAndStartsFromNone) {
    MenuItem root("root", "", 0, 0, true);
    MenuItem a("a", "", 0, 0, true), b("b", "", 0, 0, true), c("c", "", 0, 0, true);
    root.CursorNext();
    EXPECT_EQ(root.cursor, -1) << "no children";
    // The children are locals handed over by address, so the parent must not delete them. Append
    // also sets the child's parent, as checked for a.
    for (MenuItem* child : {&a, &b, &c}) root.Append(child);
    EXPECT_EQ(a.parent, &root);

    struct Step {
        int from;
        bool next;
        int to;
    };
    const Step steps[] = {{-1, true, 0}, {-1, false, 0}, {2, true, 0}, {0, false, 2}, {1, true, 2}, {1, false, 0}};
    for (const Step& s : steps) {
        // The cursor is set directly, so no step depends on where the one before it ended.
        root.cursor = s.from;
        if (s.next) root.CursorNext();
        else root.CursorPrev();
        EXPECT_EQ(root.cursor, s.to) << "from " << s.from << (s.next ? " next" : " prev");
    }
    root.ResetCursor();
    EXPECT_EQ(root.cursor, 0);
}

}  // namespace

namespace {

// Takes the graphics layer's failure messages; `listening` says whether they would count.
class RecordingErrors : public ErrorSink {
public:
    // Keeps a copy of the text, since the pointer is the caller's and need not stay valid after
    // the call. Messages sent while not listening are dropped, so the list holds just those that
    // count.
    void SetError(const char* text) override {
        if (listening) messages.emplace_back(text);
    }
    bool Listening() const override { return listening; }
    bool listening = false;
    std::vector<std::string> messages;
};

}  // namespace

// A missing or damaged book picture is reported just as if it were decoded in place: at once
// when a report counts at construction (before any drawing), and never when it would not (at
// start-up, where the book just shows no picture), even once reports count later. Every other
// picture lands in its own book.
TEST(PictureBookSetTest, FailedPicturesAreReportedAsTheyStoodAtConstruction) {
    // A missing file and an undecodable one give this same text, so the test can tell how many
    // failures were reported but not which came first.
    constexpr const char* kPictureError = "エラー[100]:作成でエラーが発生しました。";
    for (const bool listening : {true, false}) {
        // Made anew for each pass, and declared first so that it is destroyed last, after the
        // device and the books built over its files.
        testing_support::TempDir dir;
        platform::HeadlessPlatform hp;
        hp.Files().SetExecutableDirectory(dir.Path());
        std::filesystem::create_directories(dir.Path() + "/picture");
        // Each picture a colour of its own: repaired ones red, damaged ones blue, by book.
        const auto colour = [](int book, bool damaged) {
            // Book 3 is 0xFF130000 mended and 0xFF000013 damaged. Without the 0x10, book 0 would
            // be black in both and its two pictures could not be told apart.
            return 0xFF000000u | (damaged ? 0x10u + book : (0x10u + book) << 16);
        };
        for (int book = 0; book < PictureBookSet::kBookCount; ++book) {
            for (const bool damaged : {false, true}) {
                const std::string path =
                    dir.Path() + "/picture/" + (damaged ? "B_P_" : "P_") + std::to_string(book) + ".spp";
                ASSERT_TRUE(testing_support::WriteSpp(path, testing_support::SolidImage(4, 3, colour(book, damaged))));
            }
        }
        // One file is missing and another is there but is no picture. They belong to different
        // books and are of different kinds, so both books keep one good picture, and a picture
        // landing in the wrong place would show.
        std::remove((dir.Path() + "/picture/P_3.spp").c_str());
        ASSERT_TRUE(testing_support::WriteBytes(dir.Path() + "/picture/B_P_5.spp", {'n', 'o', 't'}));

        RecordingErrors errors;
        errors.listening = listening;
        GraphicsDevice device(hp.Services(), 1024, 768, true, true, &errors);
        PictureBookSet books(device);
        const std::vector<std::string> expected =
            listening ? std::vector<std::string>{kPictureError, kPictureError} : std::vector<std::string>{};
        EXPECT_EQ(errors.messages, expected) << "listening " << listening << ": before any drawing";

        // Both passes listen from here on. A failure reported again at drawing would lengthen the
        // list, which the last check wants unchanged.
        errors.listening = true;
        for (int book = 0; book < PictureBookSet::kBookCount; ++book) {
            hp.Renderer().Clear(0xFF000000u);
            // At alpha 255 the damaged picture is fully transparent, but its quad is still
            // submitted, so both textures can be read back from the frame.
            books.Draw(512, 384, book, 255, 255, 1.0f);
            hp.Renderer().Present();
            std::vector<std::uint32_t> drawn;
            for (const auto& quad : hp.Renderer().LastFrame().quads) {
                const platform::Image* pixels = hp.Renderer().TexturePixels(quad.texture);
                ASSERT_NE(pixels, nullptr);
                drawn.push_back(testing_support::PixelAt(*pixels, 0, 0));
            }
            std::vector<std::uint32_t> wanted;
            // Mended goes before damaged, as the quads are drawn. Book 3 has just its damaged
            // picture left and book 5 just its mended one.
            if (book != 3) wanted.push_back(colour(book, false));
            if (book != 5) wanted.push_back(colour(book, true));
            EXPECT_EQ(drawn, wanted) << "listening " << listening << ", book " << book;
        }
        EXPECT_EQ(errors.messages, expected) << "listening " << listening << ": after drawing every book";
    }
}

// The image decoder underneath, counting what it is asked: decodes by the colour of the
// picture's first pixel, and checks.
class CountingCodec : public platform::ImageCodec {
public:
    // Holds a reference, so the inner codec must outlive this one.
    explicit CountingCodec(platform::ImageCodec& inner) : inner_(inner) {}
    bool Decode(const std::uint8_t* data, std::size_t size, platform::Image& out, std::string& error) override {
        const bool decoded = inner_.Decode(data, size, out, error);
        // The lock guards the list alone; the inner decode runs before it is taken, so decodes on
        // different threads do not wait for each other. A failed decode is not recorded, as there
        // is no pixel to know it by.
        std::lock_guard lock(mutex_);
        if (decoded) decoded_.push_back(testing_support::PixelAt(out, 0, 0));
        return decoded;
    }
    bool Check(const std::uint8_t* data, std::size_t size, std::string& error) override {
        // Counted on entry, before the inner check has its result. The counter is atomic because
        // the test polls it while checks may be running on another thread.
        ++checks;
        return inner_.Check(data, size, error);
    }
    bool EncodePng(const platform::Image& image, std::vector<std::uint8_t>& out) override {
        return inner_.EncodePng(image, out);
    }
    std::vector<std::uint32_t> Decoded() {
        // Hands out a copy made under the lock, so the caller can compare it while decodes go on.
        std::lock_guard lock(mutex_);
        return decoded_;
    }
    std::atomic<int> checks{0};

private:
    platform::ImageCodec& inner_;
    std::mutex mutex_;
    std::vector<std::uint32_t> decoded_;
};

// Nothing of the books is decoded at start: the files are only checked, beside the game. A
// book's two pictures are decoded at its first drawing and once only; let go, they leave the
// renderer and the next drawing decodes them again.
TEST(PictureBookSetTest, PicturesAreDecodedAtTheFirstDrawingOfTheirBook) {
    testing_support::TempDir dir;
    platform::HeadlessPlatform hp;
    hp.Files().SetExecutableDirectory(dir.Path());
    std::filesystem::create_directories(dir.Path() + "/picture");
    const auto colour = [](int book, bool damaged) { return 0xFF000000u | (damaged ? 0x10u + book : (0x10u + book) << 16); };
    for (int book = 0; book < PictureBookSet::kBookCount; ++book) {
        for (const bool damaged : {false, true}) {
            const std::string path = dir.Path() + "/picture/" + (damaged ? "B_P_" : "P_") + std::to_string(book) + ".spp";
            ASSERT_TRUE(testing_support::WriteSpp(path, testing_support::SolidImage(4, 3, colour(book, damaged))));
        }
    }
    CountingCodec codec(hp.Images());
    // A copy of the platform's services with the codec exchanged. The device has to be built from
    // this copy, or decodes and checks would bypass the counter.
    platform::Platform services = hp.Services();
    services.images = &codec;
    RecordingErrors errors;
    GraphicsDevice device(services, 1024, 768, true, true, &errors);
    PictureBookSet books(device);
    books.StartChecking();
    // Waits at most 500 x 10 ms = 5 s for 9 books x 2 files = 18 checks, and stops as soon as they
    // are counted.
    for (int i = 0; i < 500 && codec.checks < 18; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(codec.checks, 18) << "every book file is checked";
    EXPECT_TRUE(codec.Decoded().empty()) << "decoded before any book was drawn";
    // Taken before any book is drawn, so it is the count that letting the pictures go must return
    // to.
    const std::size_t texturesBefore = hp.Renderer().TextureCount();

    struct Step {
        int book;  // drawn; -1: the pictures are let go
        std::vector<std::uint32_t> decoded;  // every decode so far, in order
    };
    // The lists grow over the whole run. Drawing 4 again adds nothing and neither does letting go;
    // drawing 7 after that adds its two once more, while book 4, not drawn again, stays undecoded.
    const Step steps[] = {
        {4, {colour(4, false), colour(4, true)}},
        {4, {colour(4, false), colour(4, true)}},
        {7, {colour(4, false), colour(4, true), colour(7, false), colour(7, true)}},
        {-1, {colour(4, false), colour(4, true), colour(7, false), colour(7, true)}},
        {7, {colour(4, false), colour(4, true), colour(7, false), colour(7, true), colour(7, false), colour(7, true)}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.book);
        if (step.book < 0) {
            books.ReleasePictures();
            EXPECT_EQ(hp.Renderer().TextureCount(), texturesBefore) << "the renderer still holds book pictures";
        } else {
            books.Draw(512, 384, step.book, 255, 255, 1.0f);
        }
        EXPECT_EQ(codec.Decoded(), step.decoded);
    }
    EXPECT_TRUE(errors.messages.empty());
}

// A book is drawn as two quads at the same place: the mended picture first with alpha, then
// the damaged one over it with 255 - alpha, both darkened by grey. Any alpha between 0 and 255
// is a step of the repair's cross-fade, so the two alphas must not be swapped or shared.
TEST(PictureBookSetTest, DrawCrossFadesTheMendedAndDamagedPicturesAtTheirGrey) {
    testing_support::TempDir dir;
    platform::HeadlessPlatform hp;
    hp.Files().SetExecutableDirectory(dir.Path());
    std::filesystem::create_directories(dir.Path() + "/picture");
    constexpr std::uint32_t kMended = 0xFF20C040u, kDamaged = 0xFF6040A0u;
    for (int book = 0; book < PictureBookSet::kBookCount; ++book) {
        const std::string tag = std::to_string(book);
        // Only book 4 is drawn, but the others need their files too: the errors listen at
        // construction, and a missing picture would be reported.
        ASSERT_TRUE(testing_support::WriteSpp(dir.Path() + "/picture/P_" + tag + ".spp",
                                              testing_support::SolidImage(8, 4, kMended)));
        ASSERT_TRUE(testing_support::WriteSpp(dir.Path() + "/picture/B_P_" + tag + ".spp",
                                              testing_support::SolidImage(8, 4, kDamaged)));
    }
    RecordingErrors errors;
    errors.listening = true;
    GraphicsDevice device(hp.Services(), 1024, 768, true, true, &errors);
    PictureBookSet books(device);

    struct Case {
        int alpha, grey;
        std::uint32_t mendedColour, damagedColour;
    };
    // A colour is alpha in the top byte and the grey in the other three. Alpha 200 with grey 100
    // gives 0xC8 and 0x64 for the mended picture, and 255 - 200 = 55 = 0x37 for the damaged one.
    // The grey is the same in both.
    const Case cases[] = {
        {0, 255, 0x00FFFFFFu, 0xFFFFFFFFu},    // damaged only: the repair screen before mending
        {255, 255, 0xFFFFFFFFu, 0x00FFFFFFu},  // mended only
        {1, 255, 0x01FFFFFFu, 0xFEFFFFFFu},    // the first step of the cross-fade
        {128, 255, 0x80FFFFFFu, 0x7FFFFFFFu},  // half way: both about half transparent
        {200, 100, 0xC8646464u, 0x37646464u},  // a book fading out in the ending
        {51, 0, 0x33000000u, 0xCC000000u},     // black
        {254, 17, 0xFE111111u, 0x01111111u},
    };
    const float scale = 0.5f;
    const float x = 300, y = 200;
    for (const Case& c : cases) {
        hp.Renderer().Clear(0xFF000000u);
        books.Draw(static_cast<int>(x), static_cast<int>(y), 4, c.alpha, c.grey, scale);
        hp.Renderer().Present();
        const auto& quads = hp.Renderer().LastFrame().quads;
        // Two quads are wanted even when one is fully transparent, at alpha 0 or 255. The loop
        // below indexes both, so any other number stops the test.
        ASSERT_EQ(quads.size(), 2u) << "alpha " << c.alpha << ", grey " << c.grey;
        const std::uint32_t pictures[2] = {kMended, kDamaged};
        const std::uint32_t colours[2] = {c.mendedColour, c.damagedColour};
        for (std::size_t q = 0; q < 2; ++q) {
            SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << ", grey " << c.grey << ", quad " << q);
            const platform::Image* pixels = hp.Renderer().TexturePixels(quads[q].texture);
            ASSERT_NE(pixels, nullptr);
            EXPECT_EQ(testing_support::PixelAt(*pixels, 0, 0), pictures[q]) << "mended first, damaged over it";
            EXPECT_EQ(quads[q].colour, colours[q]);
            // The 8 x 4 picture sits at the top left of its 512 x 512 cell, centred on (x, y).
            EXPECT_FLOAT_EQ(quads[q].corners[0].x, x - 256 * scale);
            EXPECT_FLOAT_EQ(quads[q].corners[0].y, y - 256 * scale);
            // Corner 2 is the one opposite corner 0. At scale 0.5 the quad runs from (172, 72) to
            // (176, 74): it covers the 8 x 4 picture at half size, not the whole cell.
            EXPECT_FLOAT_EQ(quads[q].corners[2].x, x + (8 - 256) * scale);
            EXPECT_FLOAT_EQ(quads[q].corners[2].y, y + (4 - 256) * scale);
        }
    }
    EXPECT_TRUE(errors.messages.empty());
}
