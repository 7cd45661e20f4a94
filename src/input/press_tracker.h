#pragma once
#include <cstdint>

class InputDevice;

// The eight buttons of the game as one set of bits.
enum class Button : std::uint8_t { Up, Down, Left, Right, Performance, StarCollection, Ok, Cancel };

struct ButtonSet {
    std::uint8_t bits = 0;

    bool Has(Button b) const { return (bits >> static_cast<int>(b)) & 1u; }
    void Set(Button b, bool on) {
        const auto mask = static_cast<std::uint8_t>(1u << static_cast<int>(b));
        bits = on ? static_cast<std::uint8_t>(bits | mask) : static_cast<std::uint8_t>(bits & ~mask);
    }
};

// The buttons held now, read once.
ButtonSet ReadHeld(InputDevice& input);

// One frame's buttons: held now, pressed (held now, not the time before) and released (the
// other way round).
struct Presses {
    ButtonSet held;
    ButtonSet pressed;
    ButtonSet released;

    bool Held(Button b) const { return held.Has(b); }
    bool Pressed(Button b) const { return pressed.Has(b); }
    bool Released(Button b) const { return released.Has(b); }
    // Held now and already the frame before.
    ButtonSet HeldBefore() const { return {static_cast<std::uint8_t>(held.bits & ~pressed.bits)}; }
};

// "Pressed this frame": a button held now that was not held the previous time the tracker was
// fed. Fed once per frame by its owner, so a held button counts once however long it is held.
// A screen's tracker also keeps a press to the screen it was made on: a button already down
// when the screen opens counts (neither held nor pressed) only once let go and pressed again.
class PressTracker {
public:
    void Feed(ButtonSet held);
    // A screen's feed: the application's snapshot of the frame. The first feed after Reopen
    // spends the buttons the snapshot shows held since before this frame.
    void Feed(const Presses& frame);
    // The screen opens, or shows again after something stood over it.
    void Reopen() { reopening_ = true; }
    // These buttons count only once let go and pressed again.
    void Spend(ButtonSet buttons);

    bool Pressed(Button b) const { return pressed_.Has(b); }
    bool Held(Button b) const { return held_.Has(b); }
    ButtonSet HeldSet() const { return held_; }
    Presses Current() const { return {held_, pressed_, released_}; }

private:
    ButtonSet held_;
    ButtonSet pressed_;
    ButtonSet released_;
    // Down since before the screen opened, not let go yet.
    ButtonSet spent_;
    bool reopening_ = false;
};
