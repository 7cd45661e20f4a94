#pragma once

// Anything holding display resources that must be dropped before a display reset and
// may be rebuilt after it (the sprites and the fonts).
class DeviceListener {
public:
    virtual ~DeviceListener() = default;
    virtual void OnLostDevice() = 0;
    virtual void OnResetDevice() = 0;
};
