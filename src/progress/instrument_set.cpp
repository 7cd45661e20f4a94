/*
 * Builds the fixed list of instruments and moves the selection through those owned. Both selected
 * and the numbers in owned are positions in instruments, so the order of construction decides what
 * they mean.
 */
#include "progress/instrument_set.h"
#include "lang/texts.h"

#include <algorithm>

InstrumentEntry::InstrumentEntry(const char* name, const char* description, int price, int kind,
                                 int size, int count)
    : MenuItem(name, description, price, kind, true), sizeBonus(size), countBonus(count) {}

InstrumentEntry::~InstrumentEntry() = default;

InstrumentSet::InstrumentSet() {
    instruments.push_back(std::make_unique<InstrumentEntry>("Voice", Marked("歌"), 0, 0, 0, 0));
    instruments.push_back(std::make_unique<InstrumentEntry>(
        "Flute", Marked("縦笛\n\n音の輪を作ります。音符数 + 3\n音符の大きさ + 1"), 200, 1, 1, 3));
    instruments.push_back(
        std::make_unique<InstrumentEntry>("Organ", Marked("鍵盤\n音の波を作ります。\n音符数 + 3"), 1000, 2, 0, 3));
}

bool InstrumentSet::Owns(int index) const {
    return std::find(owned.begin(), owned.end(), index) != owned.end();
}

void InstrumentSet::SelectNext() {
    // Steps follow the order in owned, not the index: with owned {0, 2, 1}, 2 leads to 1. Past the
    // end, or when selected is not owned, it goes to index 0.
    auto it = std::find(owned.begin(), owned.end(), selected);
    if (it != owned.end() && it + 1 != owned.end()) selected = *(it + 1);
    else selected = 0;
}

void InstrumentSet::SelectPrev() {
    // With nothing owned there is nothing to move to; keep the instrument in use.
    if (owned.empty()) return;
    auto it = std::find(owned.begin(), owned.end(), selected);
    // Before the first entry, or when selected is not owned, it wraps to the one obtained last.
    if (it != owned.end() && it != owned.begin()) selected = *(it - 1);
    else selected = owned.back();
}
