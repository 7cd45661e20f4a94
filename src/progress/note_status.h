#pragma once

// The player's note power and how it is split between the number and the size of notes.
// One note of count costs 3 power, one step of size 5.
struct NoteStatus {
    int notePower = 11;
    int countPower = 6;
    int sizePower = 5;

    int Remaining() const { return notePower - countPower - sizePower; }
    int BaseCount() const { return countPower / 3; }
    int BaseSize() const { return sizePower / 5; }

    // Bought in the shop and earned by repairs; saturating.
    void AddNotePower(int amount);
    void AdjustCount(int delta);
    void AdjustSize(int delta);
};
