#pragma once
#include <vector>

#include "hub/hub_window.h"
#include "pilot_buttons.h"

// What the town's panels and the painter's list show of the player's progress.
struct TownProgress {
    bool introPending = false;
    int stars = 0;
    int notePower = 0;
    int sizePower = 0;
    int countPower = 0;
    std::vector<int> owned;  // instrument indices: 0 Voice, 1 Flute, 2 Organ
    int selected = 0;
    std::vector<int> bookPrices;
    std::vector<bool> repaired;
    int saveSlot = 0;
};

// Walks the town's windows one button at a time: the painter's request, repairs in order when
// the stars allow, note power divided on the status screen, the shop when a purchase leaves
// enough, a save now and then, then off to the chosen area.
class TownPlanner {
public:
    // Called when a new town is entered: what this visit still has to do.
    void NewVisit(int area, bool saveDue);
    PilotButtons Next(const HubWindowView& view, const TownProgress& progress);

    // The root menu entries, in the order the guide lists them.
    enum RootEntry { kStatus = 0, kAreas = 1, kRepair = 2, kShop = 3, kSave = 4, kLoad = 5, kQuit = 6 };
    static constexpr int kOrgan = 2;
    static constexpr int kNotePowerPrice = 10000;
    static constexpr int kOrganPrice = 1000;

    // The root entry to choose next (the first hub offers only the painter's request).
    RootEntry Goal(const TownProgress& p) const;

private:
    // One press per frame: a button held in the last frame is let go first.
    PilotButtons Tap(PilotButtons want);
    PilotButtons MoveTo(int cursor, int target);
    PilotButtons MainMenu(const HubWindowView& view, const TownProgress& p);
    PilotButtons Repair(const HubWindowView& view, const TownProgress& p);
    PilotButtons Status(const HubWindowView& view, const TownProgress& p);
    PilotButtons Shop(const HubWindowView& view, const TownProgress& p);

    int area_ = 1;
    bool saveDue_ = false;
    bool shopTried_ = false;
    PilotButtons last_;
};

// The first book not yet repaired, or -1 when all are.
int NextBook(const TownProgress& p);
