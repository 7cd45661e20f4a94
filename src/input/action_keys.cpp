/*
 * Checks the eight chosen keys in two passes, reserved keys first and then clashes between
 * actions, repairing the array in place and recording each repair.
 */
#include "input/action_keys.h"

bool IsReservedKey(int key) {
    switch (key) {
        case platform::key::F1:
        case platform::key::F2:
        case platform::key::F3:
        case platform::key::F12:
        case platform::key::LeftAlt:
        case platform::key::RightAlt:
            return true;
        default:
            return false;
    }
}

std::vector<KeyRefusal> SettleActionKeys(ActionKeys& keys) {
    std::vector<KeyRefusal> refusals;
    for (std::size_t a = 0; a < keys.size(); ++a) {
        if (!IsReservedKey(keys[a])) continue;
        // The last field has no other action to name here, so it repeats this one.
        refusals.push_back({static_cast<Button>(a), keys[a], true, static_cast<Button>(a)});
        keys[a] = kDefaultActionKeys[a];
    }
    // Each refusal puts one more action back on its default, and the defaults are all
    // different: this ends after at most eight.
    for (bool settled = false; !settled;) {
        settled = true;
        for (std::size_t a = 0; a < keys.size() && settled; ++a) {
            for (std::size_t b = a + 1; b < keys.size() && settled; ++b) {
                if (keys[a] != keys[b]) continue;
                // With Up and Performance both on Z, b is Performance on its default, so Up is
                // refused and goes back to the Up key. That key may clash with another action in
                // turn, hence the scan restarts.
                const std::size_t refused = keys[b] != kDefaultActionKeys[b] ? b : a;
                const std::size_t keeper = refused == b ? a : b;
                refusals.push_back({static_cast<Button>(refused), keys[refused], false, static_cast<Button>(keeper)});
                keys[refused] = kDefaultActionKeys[refused];
                settled = false;
            }
        }
    }
    return refusals;
}
