#pragma once
#include <string>
#include <vector>

// What is held during one frame of a replay.
struct FrameInput {
    std::vector<int> keys;      // the game's key codes
    std::vector<int> buttons;   // joystick buttons 0..31
    bool hasX = false, hasY = false;
    int joyX = 0, joyY = 0;
    bool close = false;
};

// An input script: lines "N KEY" (frame N only), "N-M KEY" (frames N through M), "N close";
// "#" starts a comment. KEY: up down left right z x c enter esc f3, joyK (button K, 0..31),
// joyx=V and joyy=V (axes, -1000..1000).
class ReplayScript {
public:
    // False with the line number and the reason in error.
    bool Parse(const std::string& text, std::string& error);

    FrameInput InputFor(int frame) const;
    bool UsesJoystick() const { return usesJoystick_; }

private:
    struct Entry {
        int first = 0, last = 0;
        enum Kind { Key, Button, AxisX, AxisY, Close } kind = Key;
        int value = 0;
    };
    std::vector<Entry> entries_;
    bool usesJoystick_ = false;
};
