#pragma once

// Performance as the note field sees it: a note goes out when the button is held and was not
// held the last time the field looked. The field looks only while an area is in play, so that
// last time may lie stages back; the application keeps the trigger for the whole run.
class NoteTrigger {
public:
    bool Fire(bool performanceHeld) {
        const bool fire = performanceHeld && !heldWhenLooked_;
        heldWhenLooked_ = performanceHeld;
        return fire;
    }

private:
    bool heldWhenLooked_ = false;
};
