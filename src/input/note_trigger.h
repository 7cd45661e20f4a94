#pragma once

// Performance as the note field sees it: a note goes out when the button is held and was not
// held the last time the field looked. The field looks only while an area is in play, so that
// last time may lie stages back; the application keeps the trigger for the whole run.
class NoteTrigger {
public:
    bool Fire(bool performanceHeld) {
        if (!performanceHeld) {
            lookedWhileHeld_ = 0;
            return false;
        }
        ++lookedWhileHeld_;
        // Repeating, a held button fires as often as pressing and letting go on alternate
        // frames would: every other look.
        return lookedWhileHeld_ == 1 || (repeat_ && lookedWhileHeld_ % 2 == 1);
    }
    // The assist: notes go on while Performance is held.
    void SetRepeat(bool repeat) { repeat_ = repeat; }

private:
    // Looks in a row that found the button held (0: not held when last looked).
    long lookedWhileHeld_ = 0;
    bool repeat_ = false;
};
