/*
 * Picks the buttons for one frame in town from the window on show and the player's progress. Next
 * hands the view to the handler for that window, which turns the window's state into a wanted
 * press and sends it through Tap, directly or by MoveTo. Goal chooses where the root menu leads,
 * and the handlers test similar conditions again to know when to back out. NewVisit sets the area
 * and the flags they share, so it comes before the first Next of a visit.
 */
#include "town_planner.h"

#include <algorithm>
#include <cstring>

namespace {

// The menu shows different lists in the same state, so their lengths are what tells them apart.
constexpr std::size_t kRootEntries = 7;
constexpr std::size_t kAreaEntries = 6;
constexpr std::size_t kYesNoEntries = 2;  // the save question lists "yes" then "no"

PilotButtons Z() {
    PilotButtons b;
    b.perform = true;
    return b;
}
PilotButtons X() {
    PilotButtons b;
    b.collect = true;
    return b;
}
PilotButtons Down() {
    PilotButtons b;
    b.down = true;
    return b;
}
PilotButtons Right() {
    PilotButtons b;
    b.right = true;
    return b;
}

bool Owns(const TownProgress& p, int instrument) {
    return std::find(p.owned.begin(), p.owned.end(), instrument) != p.owned.end();
}

// Takes the first exact match, or -1 when the name is not listed.
int IndexOf(const std::vector<std::string>& list, const char* name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

int NextBook(const TownProgress& p) {
    for (std::size_t i = 0; i < p.repaired.size(); ++i)
        if (!p.repaired[i]) return static_cast<int>(i);
    return -1;
}

// last_ is kept, so a button sent in the final frame before the new visit is still let go first.
void TownPlanner::NewVisit(int area, bool saveDue) {
    area_ = area;
    saveDue_ = saveDue;
    shopTried_ = false;
}

// The order of the tests is the priority. bookPrices needs an entry for each book in repaired,
// since the same index is used for both.
TownPlanner::RootEntry TownPlanner::Goal(const TownProgress& p) const {
    const int book = NextBook(p);
    if (book >= 0 && p.stars >= p.bookPrices[static_cast<std::size_t>(book)]) return kRepair;
    const bool organReady = Owns(p, kOrgan) && p.selected != kOrgan;
    // Note power not yet divided leads to the status screen: 5 in all with 2 in size and 2 in
    // count leaves 1.
    if (p.notePower - p.sizePower - p.countPower > 0 || organReady) return kStatus;
    // A purchase is worth it when half the stars in hand cover it: the repairs still come first.
    const bool organAffordable = !Owns(p, kOrgan) && p.stars >= 2 * kOrganPrice;
    // The organ counts from 2000 stars and note power from 20000. shopTried_ keeps the menu from
    // leading back to the shop again and again in one visit.
    if (!shopTried_ && (organAffordable || p.stars >= 2 * kNotePowerPrice)) return kShop;
    if (saveDue_) return kSave;
    return kAreas;
}

// Lets a button through only if it was not sent in the last frame, so a steady wish for Z gives Z,
// nothing, Z. It must run once per frame, even with nothing wanted, or last_ goes stale.
PilotButtons TownPlanner::Tap(PilotButtons want) {
    PilotButtons out = want;
    out.up &= !last_.up;
    out.down &= !last_.down;
    out.left &= !last_.left;
    out.right &= !last_.right;
    out.perform &= !last_.perform;
    out.collect &= !last_.collect;
    out.ok &= !last_.ok;
    // Keeps what was sent, not what was wanted; otherwise a lasting wish would be blocked after
    // its first press.
    last_ = out;
    return out;
}

// Steps one row per press and presses Z on the target. From row 1 to row 3 that is down, a pause,
// down, a pause, then Z, if the cursor follows each press.
PilotButtons TownPlanner::MoveTo(int cursor, int target) {
    PilotButtons b;
    if (cursor < target) b.down = true;
    else if (cursor > target) b.up = true;
    else b.perform = true;
    return Tap(b);
}

PilotButtons TownPlanner::Next(const HubWindowView& view, const TownProgress& p) {
    if (std::strcmp(view.window, "menu") == 0) return MainMenu(view, p);
    if (std::strcmp(view.window, "repair") == 0) return Repair(view, p);
    if (std::strcmp(view.window, "status") == 0) return Status(view, p);
    if (std::strcmp(view.window, "shop") == 0) return Shop(view, p);
    // The painter girl's farewell: one press per line.
    if (view.StateAs<PainterGirlState>() == PainterGirlState::Talking) return Tap(Z());
    return Tap({});
}

PilotButtons TownPlanner::MainMenu(const HubWindowView& view, const TownProgress& p) {
    switch (view.StateAs<MenuState>()) {
        case MenuState::Greeting:
        case MenuState::AreaChosen: return Tap(Z());
        case MenuState::Browsing:
            // Goal's value serves directly as the row, so RootEntry must keep the order of the
            // menu.
            if (view.list.size() == kRootEntries) return MoveTo(view.cursor, Goal(p));
            // Areas count from 1 and rows from 0, so area 3 is row 2.
            if (view.list.size() == kAreaEntries) return MoveTo(view.cursor, area_ - 1);
            return MoveTo(view.cursor, 0);  // the first hub: the painter's request
        case MenuState::Save:
            if (!saveDue_) return Tap(X());
            if (view.list.size() == kYesNoEntries) {
                const PilotButtons b = MoveTo(view.cursor, 0);
                // The save is ticked off only when Z really goes out, not in a frame where Tap
                // holds it back. After that the test above leaves the save window.
                if (b.perform) saveDue_ = false;
                return b;
            }
            return MoveTo(view.cursor, p.saveSlot);
        case MenuState::Load: return Tap(X());
        default: return Tap({});
    }
}

PilotButtons TownPlanner::Repair(const HubWindowView& view, const TownProgress& p) {
    // The painter's request is told in his greeting state.
    if (p.introPending) return view.StateAs<RepairState>() == RepairState::Greeting ? Tap(Z()) : Tap({});
    const int book = NextBook(p);
    switch (view.StateAs<RepairState>()) {
        case RepairState::Greeting:
        case RepairState::Reward:
        case RepairState::ClosingTalk: return Tap(Z());
        case RepairState::Choosing:
            // The same test as in Goal, so the list is left once the next book costs more than the
            // stars in hand.
            if (book < 0 || p.stars < p.bookPrices[static_cast<std::size_t>(book)]) return Tap(X());
            return MoveTo(view.cursor, book);
        // Down is pressed until choice reads 1, and only then Z.
        case RepairState::Confirming: return Tap(view.choice == 1 ? Z() : Down());
        default: return Tap({});
    }
}

PilotButtons TownPlanner::Status(const HubWindowView& view, const TownProgress& p) {
    if (view.StateAs<StatusState>() != StatusState::Choosing) return Tap({});
    constexpr int kInstrumentRow = 0, kSizeRow = 1, kCountRow = 2, kOkRow = 3;
    // The organ is preferred as soon as it is owned; otherwise the current instrument stays.
    const int wanted = Owns(p, kOrgan) ? kOrgan : p.selected;
    int row = kOkRow;
    if (p.selected != wanted) row = kInstrumentRow;
    else if (p.notePower - p.sizePower - p.countPower > 0) row = p.sizePower <= p.countPower ? kSizeRow : kCountRow;
    // MoveTo is used only off the row, because on it MoveTo would press Z where the upper rows
    // need Right.
    if (view.cursor != row) return MoveTo(view.cursor, row);
    return Tap(row == kOkRow ? Z() : Right());
}

PilotButtons TownPlanner::Shop(const HubWindowView& view, const TownProgress& p) {
    if (view.StateAs<ShopState>() == ShopState::Confirming) {
        // Set before the purchase shows in the progress, so the next browsing frame leaves instead
        // of buying again.
        if (view.choice == 1) shopTried_ = true;
        return Tap(view.choice == 1 ? Z() : Down());
    }
    if (view.StateAs<ShopState>() != ShopState::Browsing) return Tap({});
    if (shopTried_) return Tap(X());
    // The organ comes first, then note power: 2500 stars without an organ pick the organ, 25000
    // with one pick note power.
    int item = Owns(p, kOrgan) ? -1 : IndexOf(view.list, "Organ");
    if (item < 0 || p.stars < 2 * kOrganPrice) item = p.stars >= 2 * kNotePowerPrice ? IndexOf(view.list, "NotePower") : -1;
    if (item < 0) {
        // Finding nothing to buy also counts as a try, or Goal could choose the shop again
        // straight away.
        shopTried_ = true;
        return Tap(X());
    }
    return MoveTo(view.cursor, item);
}
