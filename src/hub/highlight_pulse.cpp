/*
 * Climbs from 0 to 121 over frames 0..19, then falls from 128 to 7.
 */
#include "hub/highlight_pulse.h"

#include <cmath>

int HighlightPulse(int frames) {
    const int f = frames % 40;
    if (f < 20) return static_cast<int>(std::trunc(6.4f * static_cast<float>(f)));
    return (128 - static_cast<int>(std::trunc(6.4f * static_cast<float>(f - 20)))) & 0xFF;
}
