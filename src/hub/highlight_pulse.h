#pragma once

// 0..128: the pulse of the shop's and the painter's highlight bars, period 40 frames.
int HighlightPulse(int frames);
