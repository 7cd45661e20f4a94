/*
 * Tests the save format and the save slots at two levels. The first tests turn save data into
 * bytes and back in memory, with a table of damaged inputs; the later ones carry the app's
 * profile, instruments and books to slot files in a temporary folder and back. A refused read must
 * leave the game's state alone, and a refused or failed write must leave the slot's file alone. To
 * show this, tests plant a recognisable value first and look for it afterwards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

#include <climits>
#include <filesystem>

#include "app_fixture.h"
#include "bounded_call.h"
#include "platform/posix_files.h"
#include "progress/instrument_set.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"
#include "progress/save_file.h"

namespace {

using namespace testing_support;

// The values are stars, number of instruments, the instruments, selected, note power, size power,
// count power, number of books, the books, at four bytes each. One instrument and no books make 8
// values, 32 bytes. Size comes before count here, the reverse of NoteStatus.
TEST(SaveFileTest, NewGameIsThe32BytesOfTheFormat) {
    SaveData data;
    data.owned = {0};
    data.notePower = 11;
    data.sizePower = 5;
    data.countPower = 6;
    EXPECT_EQ(EncodeSave(data), Ints({0, 1, 0, 0, 11, 5, 6, 0}));
    EXPECT_EQ(SaveFileName(2), "ussvfl2.msr");
}

TEST(SaveFileTest, EveryFieldSurvivesTheRoundTrip) {
    SaveData data;
    data.stars = INT_MAX;
    // Deliberately not ascending: the order of owning decides how selecting steps, so it must
    // survive as it is. Repaired books, by contrast, are accepted only in ascending order.
    data.owned = {0, 2, 1};
    data.selected = 1;
    data.notePower = 40;
    data.sizePower = 20;
    data.countPower = 20;
    data.repaired = {0, 3, 8};
    SaveData back;
    ASSERT_TRUE(DecodeSave(EncodeSave(data), back));
    EXPECT_EQ(back.stars, INT_MAX);
    EXPECT_EQ(back.owned, (std::vector<std::int32_t>{0, 2, 1}));
    EXPECT_EQ(back.selected, 1);
    EXPECT_EQ(back.notePower, 40);
    EXPECT_EQ(back.sizePower, 20);
    EXPECT_EQ(back.countPower, 20);
    EXPECT_EQ(back.repaired, (std::vector<std::int32_t>{0, 3, 8}));
}

struct DamagedCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
};

TEST(SaveFileTest, DamagedFilesAreRefusedWhole) {
    // Nine values are 36 bytes; without the last 2 the file promises one book but holds half of
    // its index.
    std::vector<std::uint8_t> cut = Ints({500, 1, 0, 0, 11, 5, 6, 1, 4});
    cut.resize(cut.size() - 2);
    std::vector<std::uint8_t> longer = Ints({500, 1, 0, 0, 11, 5, 6, 0});
    longer.push_back(0);
    // Some rows are there for checks that are easy to get wrong. Two powers of INT_MAX add up to
    // -2 if they wrap in 32 bits, which is not above 11. A note power of 10 covers 5 + 3 but is
    // below the 11 of a new game. Books must strictly rise, which rules out repeats as well as
    // disorder.
    const DamagedCase cases[] = {
        {"empty", {}},
        {"cut inside the books", cut},
        {"one byte too many", longer},
        {"a whole value too many", Ints({500, 1, 0, 0, 11, 5, 6, 0, 7})},
        {"no instrument", Ints({500, 0, 0, 11, 5, 6, 0})},
        {"four instruments", Ints({500, 4, 0, 1, 2, 0, 0, 11, 5, 6, 0})},
        {"negative instrument count", Ints({500, -1, 0, 11, 5, 6, 0})},
        {"instrument out of range", Ints({500, 2, 0, 3, 0, 11, 5, 6, 0})},
        {"instrument twice", Ints({500, 2, 0, 0, 0, 11, 5, 6, 0})},
        {"selected not owned", Ints({500, 1, 0, 2, 11, 5, 6, 0})},
        {"negative stars", Ints({-1, 1, 0, 0, 11, 5, 6, 0})},
        {"size power below 5", Ints({0, 1, 0, 0, 11, 4, 6, 0})},
        {"count power below 3", Ints({0, 1, 0, 0, 11, 5, 2, 0})},
        {"powers beyond the note power", Ints({0, 1, 0, 0, 11, 6, 6, 0})},
        {"powers that wrap round", Ints({0, 1, 0, 0, 11, INT_MAX, INT_MAX, 0})},
        {"note power below a new game's", Ints({0, 1, 0, 0, 10, 5, 3, 0})},
        {"note power wrapped round", Ints({0, 1, 0, 0, INT_MIN, 5, 6, 0})},
        {"ten books", Ints({0, 1, 0, 0, 11, 5, 6, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8})},
        {"negative book count", Ints({0, 1, 0, 0, 11, 5, 6, -1})},
        {"book out of range", Ints({0, 1, 0, 0, 11, 5, 6, 1, 9})},
        {"books out of order", Ints({0, 1, 0, 0, 11, 5, 6, 2, 3, 0})},
        {"book twice", Ints({0, 1, 0, 0, 11, 5, 6, 2, 3, 3})},
    };
    for (const DamagedCase& c : cases) {
        SaveData out;
        // A value none of the inputs holds, so a decoder that wrote stars before finding the
        // damage would be noticed.
        out.stars = 77;
        EXPECT_FALSE(DecodeSave(c.bytes, out)) << c.what;
        EXPECT_EQ(out.stars, 77) << c.what << ": nothing is written on failure";
    }
}

TEST(SaveFileTest, StarSumsSaturate) {
    // INT_MAX - 5 plus 10 would pass the top by 5. Signed overflow is undefined in C++, so the
    // limit cannot be found by adding in int and looking at the result.
    const struct {
        int a, b, sum;
    } cases[] = {
        {INT_MAX, 1, INT_MAX}, {INT_MAX - 5, 10, INT_MAX}, {INT_MIN, -1, INT_MIN}, {250, -200, 50}, {0, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// What the shop and the repairs add to the note power stops at the top of the range.
TEST(SaveFileTest, NotePowerSaturates) {
    // INT_MAX - 5 plus 5 lands exactly on the limit, and INT_MAX - 2 plus 5 would pass it by 3;
    // both end at INT_MAX.
    const struct {
        int power, added, expected;
    } cases[] = {
        {INT_MAX, 1, INT_MAX}, {INT_MAX - 2, 5, INT_MAX}, {INT_MAX - 5, 5, INT_MAX}, {11, 1, 12}, {11, 5, 16},
    };
    for (const auto& c : cases) {
        NoteStatus notes{c.power, 6, 5};
        notes.AddNotePower(c.added);
        EXPECT_EQ(notes.notePower, c.expected) << c.power << " + " << c.added;
    }
}

// The accessors return references to the app's live objects, so a test sets up progress by
// assigning through them. GoogleTest constructs the fixture anew for each test, which therefore
// starts from a new game's state: no stars, instrument 0, note power 11.
class SaveSlotTest : public ::testing::Test {
protected:
    PlayerProfile& Profile() { return *f.app->profile; }
    InstrumentSet& Instruments() { return f.app->Instruments(); }
    PictureBookSet& Books() { return f.app->PictureBooks(); }
    // The fixture's folder holds the game's data and is the current one: the player's folder.
    SaveSlots Saves() { return f.app->Saves(); }
    AppFixture f;
};

TEST_F(SaveSlotTest, LoadBringsBackWhatWasSaved) {
    Profile().stars = 1234;
    Instruments().owned = {0, 2, 1};
    Instruments().selected = 2;
    // Note power, count power, size power: the file holds the same three as 30, 10, 9.
    Profile().noteStatus = {30, 9, 10};
    Books().SetRepaired(5);
    Books().SetRepaired(1);
    ASSERT_TRUE(Saves().Write(1, Profile(), Instruments(), Books()).ok);
    EXPECT_TRUE(Saves().Exists(1));
    EXPECT_FALSE(Saves().Exists(0));
    // Seven values are always there, 28 bytes; three instruments add 12 and two books 8.
    EXPECT_EQ(ReadBytes(f.dir.File("ussvfl1.msr")).size(), 28u + 12 + 8);

    // Everything saved is changed before loading, so a value left unrestored shows. Book 7 is not
    // in the save: loading has to replace the repaired books, not add to them.
    Profile().stars = 0;
    Instruments().owned = {0};
    Instruments().selected = 0;
    Profile().noteStatus = {11, 6, 5};
    Books().SetRepaired(7);
    ASSERT_EQ(Saves().Read(1, Profile(), Instruments(), Books()), SaveRead::Loaded);
    EXPECT_EQ(Profile().stars, 1234);
    EXPECT_EQ(Instruments().owned, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(Instruments().selected, 2);
    EXPECT_EQ(Profile().noteStatus.notePower, 30);
    EXPECT_EQ(Profile().noteStatus.countPower, 9);
    EXPECT_EQ(Profile().noteStatus.sizePower, 10);
    for (int i = 0; i < Books().Count(); ++i) EXPECT_EQ(Books().IsRepaired(i), i == 1 || i == 5) << i;
}

TEST_F(SaveSlotTest, DamagedFileChangesNothing) {
    // Valid up to the books, whose index is out of range: a reader that applied values as it
    // went would already have replaced stars, instruments and powers.
    ASSERT_TRUE(WriteBytes(f.dir.File("ussvfl0.msr"), Ints({9999, 2, 0, 1, 1, 50, 20, 20, 1, 12})));
    Profile().stars = 42;
    Books().SetRepaired(2);
    EXPECT_EQ(Saves().Read(0, Profile(), Instruments(), Books()), SaveRead::Refused);
    EXPECT_EQ(Profile().stars, 42);
    EXPECT_EQ(Instruments().owned, (std::vector<int>{0}));
    EXPECT_EQ(Profile().noteStatus.notePower, 11);
    EXPECT_TRUE(Books().IsRepaired(2));
    // A slot without a file is Missing, told apart from one whose file is there but Refused.
    EXPECT_EQ(Saves().Read(2, Profile(), Instruments(), Books()), SaveRead::Missing);
}

// The save screen's summary reads a slot as loading would, without touching the game: a slot
// that would load tells its stars, books and file time; a missing or damaged one tells nothing.
TEST_F(SaveSlotTest, SummaryTellsWhatALoadWouldBringWithoutLoadingIt) {
    // Slot 0 reads as 1234 stars, instruments 0 and 2 with 2 selected, powers 30, 10 and 9, and
    // three books: 1, 4 and 8. Slot 1 fails at its only book, 12.
    ASSERT_TRUE(WriteBytes(f.dir.File("ussvfl0.msr"), Ints({1234, 2, 0, 2, 2, 30, 10, 9, 3, 1, 4, 8})));
    ASSERT_TRUE(WriteBytes(f.dir.File("ussvfl1.msr"), Ints({9999, 2, 0, 1, 1, 50, 20, 20, 1, 12})));
    // The struct keyword is needed because the function stat hides the type of the same name.
    struct stat written;
    ASSERT_EQ(stat(f.dir.File("ussvfl0.msr").c_str(), &written), 0);
    Profile().stars = 42;
    const std::optional<SlotSummary> full = Saves().Summary(0);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->stars, 1234);
    EXPECT_EQ(full->booksRepaired, 3);
    ASSERT_TRUE(full->savedAt);
    EXPECT_EQ(*full->savedAt, written.st_mtime);
    EXPECT_FALSE(Saves().Summary(1)) << "refused as loading refuses it";
    EXPECT_FALSE(Saves().Summary(2)) << "missing";
    EXPECT_EQ(Profile().stars, 42);
    EXPECT_EQ(Instruments().owned, (std::vector<int>{0}));
    for (int i = 0; i < Books().Count(); ++i) EXPECT_FALSE(Books().IsRepaired(i)) << i;
}

// The real files on a disk that is full: nothing more can be written.
class FullDisk : public platform::PosixFiles {
public:
    // Fails without touching the disk. Reading is inherited unchanged, so the same object can
    // still load the old file.
    platform::FileWrite ReplaceWhole(const std::string&, const std::vector<std::uint8_t>&) override {
        return {false, "No space left on device"};
    }
};

// A failed write says why in the system's words, and the slot still loads what it held.
TEST_F(SaveSlotTest, FailedWriteSaysWhyAndKeepsTheOldSave) {
    const std::vector<std::uint8_t> old = Ints({5, 1, 0, 0, 11, 5, 6, 0});
    ASSERT_TRUE(WriteBytes(f.dir.File("ussvfl2.msr"), old));
    FullDisk full;
    // Uses the folder the old save was just written to, so the failed write and the load after it
    // concern that file.
    const SaveSlots saves(full, f.dir.Path() + "/");
    Profile().stars = 777;
    const platform::FileWrite write = saves.Write(2, Profile(), Instruments(), Books());
    EXPECT_FALSE(write.ok);
    EXPECT_EQ(write.reason, "No space left on device");
    // Stars go from 777 to the 5 in the old file, which shows the load really read it.
    ASSERT_EQ(saves.Read(2, Profile(), Instruments(), Books()), SaveRead::Loaded);
    EXPECT_EQ(Profile().stars, 5);
}

// Progress the reader would refuse is not written: the slot keeps the save it had, which still loads.
TEST_F(SaveSlotTest, ProgressTheReaderRefusesIsNeverWritten) {
    // Each row breaks one rule the reader keeps; in the last, 600 + 5 = 605 is spent out of a note
    // power of 11.
    const struct {
        const char* what;
        NoteStatus notes;
        int stars;
    } cases[] = {
        {"note power wrapped round", {INT_MIN, 6, 5}, 0},
        {"stars wrapped round", {11, 6, 5}, INT_MIN},
        {"powers beyond the note power", {11, 600, 5}, 0},
    };
    const std::vector<std::uint8_t> old = Ints({5, 1, 0, 0, 11, 5, 6, 0});
    for (const auto& c : cases) {
        // Written again for each case, so a file spoilt by one case cannot affect the next.
        ASSERT_TRUE(WriteBytes(f.dir.File("ussvfl1.msr"), old));
        Profile().noteStatus = c.notes;
        Profile().stars = c.stars;
        const platform::FileWrite write = Saves().Write(1, Profile(), Instruments(), Books());
        EXPECT_FALSE(write.ok) << c.what;
        EXPECT_EQ(write.reason, "the progress is outside what a save can hold") << c.what;
        EXPECT_EQ(ReadBytes(f.dir.File("ussvfl1.msr")), old) << c.what;
        EXPECT_EQ(Saves().Read(1, Profile(), Instruments(), Books()), SaveRead::Loaded) << c.what;
    }
}

// The highest progress the game can reach saves and loads again.
TEST_F(SaveSlotTest, ProgressAtTheTopOfTheRangeRoundTrips) {
    Profile().stars = INT_MAX;
    // INT_MAX - 5 plus 5 is exactly INT_MAX, so the powers just fit and nothing remains. One more
    // in either would overflow an int sum.
    Profile().noteStatus = {INT_MAX, INT_MAX - 5, 5};
    ASSERT_TRUE(Saves().Write(0, Profile(), Instruments(), Books()).ok);
    Profile().noteStatus = {11, 6, 5};
    ASSERT_EQ(Saves().Read(0, Profile(), Instruments(), Books()), SaveRead::Loaded);
    EXPECT_EQ(Profile().noteStatus.notePower, INT_MAX);
    EXPECT_EQ(Profile().noteStatus.countPower, INT_MAX - 5);
}

// Anything but a regular file by a slot's name is refused at once: a FIFO would block the load.
TEST_F(SaveSlotTest, ASlotThatIsNotARegularFileIsRefusedAtOnce) {
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(mkfifo(f.dir.File("ussvfl0.msr").c_str(), 0644), 0);
    std::filesystem::create_directory(f.dir.File("ussvfl1.msr"));
    // Fetched beforehand, so the timed call does nothing but the read.
    SaveSlots saves = Saves();
    PlayerProfile& profile = Profile();
    InstrumentSet& instruments = Instruments();
    PictureBookSet& books = Books();
    for (int slot : {0, 1}) {
        // Starts as the one result that would be wrong here, so the check below passes only if the
        // read really returned its refusal.
        SaveRead read = SaveRead::Loaded;
        ASSERT_TRUE(FinishesWithin([&] { read = saves.Read(slot, profile, instruments, books); }, 2000))
            << "slot " << slot << " hangs";
        EXPECT_EQ(read, SaveRead::NotRegularFile) << slot;
    }
    EXPECT_EQ(profile.stars, 0);
}

}  // namespace
