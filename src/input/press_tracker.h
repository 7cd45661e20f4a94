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
};

// "Pressed this frame": a button held now that was not held the previous time the tracker was
// fed. Fed once per frame by its owner, so a held button counts once however long it is held.
class PressTracker {
public:
    void Feed(ButtonSet held) {
        pressed_.bits = static_cast<std::uint8_t>(held.bits & ~held_.bits);
        released_.bits = static_cast<std::uint8_t>(held_.bits & ~held.bits);
        held_ = held;
    }
    bool Pressed(Button b) const { return pressed_.Has(b); }
    bool Held(Button b) const { return held_.Has(b); }
    ButtonSet HeldSet() const { return held_; }
    Presses Current() const { return {held_, pressed_, released_}; }

private:
    ButtonSet held_;
    ButtonSet pressed_;
    ButtonSet released_;
};
