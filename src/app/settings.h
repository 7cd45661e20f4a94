#pragma once
#include <optional>

#include "input/action_keys.h"
#include "lang/language.h"

// The player's settings. The defaults are the game as it has always been: a player who never
// opens a setting plays it unchanged.
struct Settings {
    // 0..100 %; 100 is the game's own mix, sample for sample.
    int musicVolume = 100;
    int effectsVolume = 100;
    bool fullScreen = true;
    // The window's inside when not full screen; the game fits it to the desktop.
    int windowWidth = 1024;
    int windowHeight = 768;
    // Unset: the system's language decides.
    std::optional<Language> language;
    // The keyboard keys of Up, Down, Left, Right, Performance, Star collection, OK and Cancel,
    // by the game's key codes.
    ActionKeys keys = kDefaultActionKeys;
    bool rumble = true;
    // Assists: notes go on while Performance is held; the whole game at 75 % speed.
    bool repeatNotes = false;
    bool slowGame = false;

    bool operator==(const Settings&) const = default;
};
