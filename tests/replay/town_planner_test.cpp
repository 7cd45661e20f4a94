/*
 * Checks the town planner, which turns a view of the open hub window and the player's progress
 * into the buttons for one frame. NewVisit sets the area to go to and whether a save is due, Goal
 * picks the menu entry to head for, and Next works towards it one press at a time. The tests move
 * the cursor in the view themselves, as the game would after a press. The planner keeps its last
 * press and whether it has saved, so the order of calls on one planner matters.
 */
#include "town_planner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Nine books at rising prices, none repaired; the starting note power all given out.
TownProgress Fresh() {
    TownProgress p;
    p.introPending = false;
    // 11 is 5 for size plus 6 for count, so a test that raises only this leaves the difference to
    // divide.
    p.notePower = 11;
    p.sizePower = 5;
    p.countPower = 6;
    p.owned = {0};
    p.selected = 0;
    p.bookPrices = {200, 400, 800, 1000, 2000, 4000, 6000, 8000, 10000};
    p.repaired.assign(9, false);
    return p;
}

// The entry names are fillers. What sets the root menu and the area list apart in these tests is
// their length, 7 against 6, as both are a "menu" in state 3.
HubWindowView Window(const char* kind, int state, int cursor, int entries, int choice = -1) {
    HubWindowView v;
    v.window = kind;
    v.windowState = state;
    v.cursor = cursor;
    v.choice = choice;
    for (int i = 0; i < entries; ++i) v.list.push_back("entry" + std::to_string(i));
    return v;
}

std::string Pressed(const PilotButtons& b) {
    std::string s;
    if (b.up) s += "U";
    if (b.down) s += "D";
    if (b.left) s += "L";
    if (b.right) s += "R";
    if (b.perform) s += "Z";
    if (b.collect) s += "X";
    if (b.ok) s += "O";
    return s;
}

TEST(TownPlanner, ChoosesWhatToDoNextInTown) {
    struct Case {
        const char* what;
        TownProgress p;
        bool saveDue;
        TownPlanner::RootEntry goal;
    };
    TownProgress poor = Fresh();
    poor.stars = 150;
    TownProgress firstBook = Fresh();
    firstBook.stars = 200;
    TownProgress secondBookShort = Fresh();
    secondBookShort.repaired[0] = true;
    secondBookShort.stars = 399;
    TownProgress secondBook = secondBookShort;
    secondBook.stars = 400;
    TownProgress spare = Fresh();
    spare.stars = 100;
    // 16 less 5 and 6 leaves 5 points to divide, while 100 stars pay for no book.
    spare.notePower = 16;
    TownProgress organIdle = Fresh();
    organIdle.owned = {0, 2};
    TownProgress rich = Fresh();
    // assign shortens the list to five repaired books and resize adds four damaged ones; the sixth
    // book costs 4000.
    rich.repaired.assign(5, true);
    rich.repaired.resize(9, false);
    rich.stars = 2500;  // short of the sixth book, twice the organ
    const Case cases[] = {
        {"too poor for anything", poor, false, TownPlanner::kAreas},
        {"the first book is affordable", firstBook, false, TownPlanner::kRepair},
        {"the books go in order", secondBookShort, false, TownPlanner::kAreas},
        {"the second book once affordable", secondBook, false, TownPlanner::kRepair},
        {"note power left to divide", spare, false, TownPlanner::kStatus},
        {"a bought organ not yet in use", organIdle, false, TownPlanner::kStatus},
        {"stars to spare in the shop", rich, false, TownPlanner::kShop},
        {"a save is due", poor, true, TownPlanner::kSave},
        {"a repair comes before the save", firstBook, true, TownPlanner::kRepair},
    };
    for (const Case& c : cases) {
        TownPlanner planner;
        planner.NewVisit(1, c.saveDue);
        EXPECT_EQ(planner.Goal(c.p), c.goal) << c.what;
    }
}

TEST(TownPlanner, WalksTheMenuToItsGoalOnePressAtATime) {
    TownPlanner planner;
    planner.NewVisit(3, false);
    TownProgress p = Fresh();
    p.stars = 200;  // the first book: "星を渡しに", the third entry
    EXPECT_EQ(Pressed(planner.Next(Window("menu", 3, 0, 7), p)), "D");
    EXPECT_EQ(Pressed(planner.Next(Window("menu", 3, 1, 7), p)), "");  // Down let go first
    EXPECT_EQ(Pressed(planner.Next(Window("menu", 3, 1, 7), p)), "D");
    // A different button may follow at once, with no empty frame as between the two Downs.
    EXPECT_EQ(Pressed(planner.Next(Window("menu", 3, 2, 7), p)), "Z");
    // The area list: the area of this visit is the third entry, from below or above.
    p.stars = 0;
    TownPlanner fromBelow;
    fromBelow.NewVisit(3, false);
    EXPECT_EQ(Pressed(fromBelow.Next(Window("menu", 3, 5, 6), p)), "U");
    TownPlanner onIt;
    onIt.NewVisit(3, false);
    EXPECT_EQ(Pressed(onIt.Next(Window("menu", 3, 2, 6), p)), "Z");
}

TEST(TownPlanner, RepairsTheFirstDamagedBookAndSaysYes) {
    TownProgress p = Fresh();
    p.repaired[0] = true;
    // The book at index 1 costs 400, so 450 pays for it and the cursor has to end up there,
    // whichever side it starts on.
    p.stars = 450;
    struct Case {
        const char* what;
        HubWindowView view;
        const char* press;
    } cases[] = {
        {"greeting", Window("repair", 2, -1, 0), "Z"},
        {"cursor on a repaired book", Window("repair", 3, 0, 9), "D"},
        {"cursor on the next book", Window("repair", 3, 1, 9), "Z"},
        {"cursor past it", Window("repair", 3, 4, 9), "U"},
        {"question on no", Window("repair", 4, 1, 9, 0), "D"},
        {"question on yes", Window("repair", 4, 1, 9, 1), "Z"},
        {"repair running", Window("repair", 5, -1, 0), ""},
        {"reward", Window("repair", 6, 1, 9), "Z"},
    };
    for (const Case& c : cases) {
        TownPlanner planner;
        planner.NewVisit(1, false);
        EXPECT_EQ(Pressed(planner.Next(c.view, p)), c.press) << c.what;
    }
    TownProgress poor = p;
    poor.stars = 399;
    TownPlanner planner;
    EXPECT_EQ(Pressed(planner.Next(Window("repair", 3, 1, 9), poor)), "X") << "cannot pay: back to the menu";
}

TEST(TownPlanner, DividesNotePowerAndLeavesTheStatusScreen) {
    struct Case {
        const char* what;
        // The points left are notePower less size and count, 12 - 5 - 6 = 1, and go to the lower
        // of the two. The rows run from the instrument at 0 over size and count to OK at 3.
        int notePower, sizePower, countPower, cursor;
        const char* press;
    } cases[] = {
        {"one to give, size is lower: move to size", 12, 5, 6, 0, "D"},
        {"on size: raise it", 12, 5, 6, 1, "R"},
        {"count is lower: move down to count", 13, 7, 5, 1, "D"},
        {"nothing left: move to OK", 11, 5, 6, 1, "D"},
        {"nothing left, on OK: confirm", 11, 5, 6, 3, "Z"},
    };
    for (const Case& c : cases) {
        TownProgress p = Fresh();
        p.notePower = c.notePower;
        p.sizePower = c.sizePower;
        p.countPower = c.countPower;
        TownPlanner planner;
        EXPECT_EQ(Pressed(planner.Next(Window("status", 2, c.cursor, 4), p)), c.press) << c.what;
    }
    TownProgress organ = Fresh();
    organ.owned = {0, 2};
    TownPlanner planner;
    EXPECT_EQ(Pressed(planner.Next(Window("status", 2, 0, 4), organ)), "R") << "switch to the organ";
}

TEST(TownPlanner, BuysTheOrganOnceThenLeavesTheShop) {
    TownProgress p = Fresh();
    p.stars = 2500;
    HubWindowView shop = Window("shop", 2, 0, 0);
    // Real names here, because the organ drops out of the list once bought and the later entries
    // move up.
    shop.list = {"Flute", "Organ", "NotePower", "Exit"};
    TownPlanner planner;
    planner.NewVisit(1, false);
    EXPECT_EQ(Pressed(planner.Next(shop, p)), "D");
    EXPECT_EQ(Pressed(planner.Next(shop, p)), "");
    shop.cursor = 1;
    EXPECT_EQ(Pressed(planner.Next(shop, p)), "Z");
    HubWindowView ask = shop;
    ask.windowState = 3;
    // Choice 0 is no and 1 is yes, so Down comes before the confirming press.
    ask.choice = 0;
    EXPECT_EQ(Pressed(planner.Next(ask, p)), "D");
    ask.choice = 1;
    EXPECT_EQ(Pressed(planner.Next(ask, p)), "Z");
    shop.list = {"Flute", "NotePower", "Exit"};
    shop.cursor = 0;
    p.owned = {0, 2};
    EXPECT_EQ(Pressed(planner.Next(shop, p)), "X");
}

TEST(TownPlanner, SavesToTheCurrentSlotOnceAndGoesBack) {
    TownProgress p = Fresh();
    p.saveSlot = 1;
    TownPlanner planner;
    planner.NewVisit(1, true);
    // Slot 1 is already under the cursor. The same view comes back at the end and must give X
    // instead, since the planner remembers the save.
    EXPECT_EQ(Pressed(planner.Next(Window("menu", 8, 1, 3), p)), "Z");
    // Two entries make this the yes or no question, with yes on top; three are the slots.
    EXPECT_EQ(Pressed(planner.Next(Window("menu", 8, 1, 2), p)), "U");  // onto "yes"
    EXPECT_EQ(Pressed(planner.Next(Window("menu", 8, 0, 2), p)), "Z");
    EXPECT_EQ(Pressed(planner.Next(Window("menu", 8, 1, 3), p)), "X");
    EXPECT_NE(planner.Goal(p), TownPlanner::kSave);
}

}  // namespace
