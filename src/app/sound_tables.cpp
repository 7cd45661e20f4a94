/*
 * Turns a tune or effect index into a ".sts" file name; the order of each table is the numbering
 * that callers pass in.
 */
#include <string>

#include "app/game_app.h"

namespace {

constexpr const char* kBgmNames[] = {"Opng", "On the Ground", "MerryGoRound", "ant",     "rain",   "Space",
                                     "NoTime", "Hi",          "Hello",        "Regend", "NoSound"};
constexpr const char* kSeNames[] = {"E_1",     "E_2",       "E_3",      "Note1",   "Note2",
                                    "Note3",   "star",      "Atacked",  "EDestroy", "MAtacked",
                                    "Destroyed", "barrier", "barrieratacked", "GetVit", "open"};

template <std::size_t N>
void Name(const char* const (&table)[N], int index, std::string& out) {
    // An index outside the table leaves out untouched, as with kBgmNone, 11, just past the eleven
    // tune names.
    if (index < 0 || index >= static_cast<int>(N)) return;
    out = std::string(table[index]) + ".sts";
}

}  // namespace

void BgmFileName(int index, std::string& out) { Name(kBgmNames, index, out); }
void SeFileName(int index, std::string& out) { Name(kSeNames, index, out); }
