/*
 * Splits note power between count and size, keeping each at or above the cost of one step.
 */
#include "progress/note_status.h"

#include <algorithm>

#include "progress/saturating_add.h"

void NoteStatus::AddNotePower(int amount) { notePower = SaturatingAdd(notePower, amount); }

void NoteStatus::AdjustCount(int delta) {
    // Only what is left can be added: at 11, 6 and 5 nothing remains, so +3 adds 0.
    countPower += std::min(Remaining(), delta);
    if (countPower < 3) countPower = 3;
}

void NoteStatus::AdjustSize(int delta) {
    sizePower += std::min(Remaining(), delta);
    if (sizePower < 5) sizePower = 5;
}
