#pragma once
#include "app/settings.h"

// The player's settings as a scene reaches them: what holds now, and a change, which the
// application follows at once and keeps for the next start.
class SettingsEvents {
public:
    virtual ~SettingsEvents() = default;
    virtual const Settings& Current() const = 0;
    virtual void Change(const Settings& settings) = 0;
    // False when changes hold for this run only (the settings file is not being written).
    virtual bool ChangesKept() const = 0;
};
