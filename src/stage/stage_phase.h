#pragma once

// The phases of an area: Start lasts one frame after the fade in; a clear types its text out
// (ClearText) and then waits for a button (ClearResult), as does the down text (Down).
enum class StagePhase : int { FadeIn = 0, Start = 1, Play = 2, ClearText = 3, ClearResult = 4, Down = 10, FadeOut = 11 };
