#pragma once
#include <array>
#include <vector>

#include "input/press_tracker.h"
#include "platform/input_sources.h"

// The keyboard keys of the eight buttons, in the order of Button, by the game's key codes.
using ActionKeys = std::array<int, 8>;

constexpr ActionKeys kDefaultActionKeys = {platform::key::Up,    platform::key::Down, platform::key::Left,
                                           platform::key::Right, platform::key::Z,    platform::key::X,
                                           platform::key::Return, platform::key::Escape};

// Keys the game reads for itself whatever the player's keys are: the help, the settings, the
// button configuration, the screenshot, and Alt of Alt+Enter.
bool IsReservedKey(int key);

// A key a player chose that the game does not take; the action keeps its default key.
struct KeyRefusal {
    Button action;
    int key;
    bool reserved;      // else it is already the key of sharedWith
    Button sharedWith;
};

// Gives back its default key to every action whose key is reserved or is another action's;
// where two actions share a key, the one still on its default keeps it, else the first in
// Button order does. Returns the refusals in the order they were made.
std::vector<KeyRefusal> SettleActionKeys(ActionKeys& keys);
