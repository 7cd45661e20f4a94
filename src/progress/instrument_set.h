#pragma once
#include <memory>
#include <vector>

#include "progress/menu_item.h"

// An instrument: valueA is its price in stars, valueB its kind (0 Voice, 1 Flute, 2 Organ).
class InstrumentEntry : public MenuItem {
public:
    InstrumentEntry(const char* name, const char* description, int price, int kind, int sizeBonus,
                    int countBonus);
    ~InstrumentEntry() override;

    int sizeBonus = 0;
    int countBonus = 0;
};

// The three instruments, those the player owns (in the order obtained) and the one in use.
class InstrumentSet {
public:
    InstrumentSet();

    void SelectNext();
    void SelectPrev();
    InstrumentEntry& Selected() { return *instruments[static_cast<std::size_t>(selected)]; }
    bool Owns(int index) const;

    std::vector<std::unique_ptr<InstrumentEntry>> instruments;
    std::vector<int> owned{0};
    int selected = 0;
};
