#pragma once

// The eight buttons the autoplayer holds in one frame (Cancel is never held: it would quit).
struct PilotButtons {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool perform = false;  // Z
    bool collect = false;  // X, Star Collection and "back"
    bool ok = false;       // Enter

    bool operator==(const PilotButtons&) const = default;
};
