#include <gtest/gtest.h>

#include "progress/instrument_set.h"
#include "progress/menu_item.h"
#include "progress/note_status.h"

namespace {

struct AdjustCase {
    const char* what;
    NoteStatus start;
    bool count;  // AdjustCount, else AdjustSize
    int delta;
    int countPower;
    int sizePower;
};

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

struct SelectCase {
    const char* what;
    std::vector<int> owned;
    int selected;
    bool next;
    int expected;
};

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
    ASSERT_EQ(set.instruments.size(), 3u);
    const int expected[3][4] = {{0, 0, 0, 0}, {200, 1, 1, 3}, {1000, 2, 0, 3}};
    for (int i = 0; i < 3; ++i) {
        const InstrumentEntry& e = *set.instruments[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.valueA, expected[i][0]) << i;
        EXPECT_EQ(e.valueB, expected[i][1]) << i;
        EXPECT_EQ(e.sizeBonus, expected[i][2]) << i;
        EXPECT_EQ(e.countBonus, expected[i][3]) << i;
    }
    EXPECT_EQ(set.owned, std::vector<int>{0});
    EXPECT_EQ(set.selected, 0);
}

TEST(MenuItemTest, CursorWrapsAndStartsFromNone) {
    MenuItem root("root", "", 0, 0, true);
    MenuItem a("a", "", 0, 0, true), b("b", "", 0, 0, true), c("c", "", 0, 0, true);
    root.CursorNext();
    EXPECT_EQ(root.cursor, -1) << "no children";
    for (MenuItem* child : {&a, &b, &c}) root.Append(child);
    EXPECT_EQ(a.parent, &root);

    struct Step {
        int from;
        bool next;
        int to;
    };
    const Step steps[] = {{-1, true, 0}, {-1, false, 0}, {2, true, 0}, {0, false, 2}, {1, true, 2}, {1, false, 0}};
    for (const Step& s : steps) {
        root.cursor = s.from;
        if (s.next) root.CursorNext();
        else root.CursorPrev();
        EXPECT_EQ(root.cursor, s.to) << "from " << s.from << (s.next ? " next" : " prev");
    }
    root.ResetCursor();
    EXPECT_EQ(root.cursor, 0);
}

}  // namespace
