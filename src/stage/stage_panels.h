#pragma once
#include <cstdint>
#include <string>

#include "stage/game_object.h"
#include "stage/owned_list.h"
#include "stage/stage_phase.h"

class BitmapText;
class Enemy;
class Poet;
class RectPainter;
class TextFont;
class Texts;

// Stars credited for a clear: (vitality + 10) * stars / 10, in 64 bits.
std::int64_t ClearReward(int vitality, int stars);

// The typed result after a clear, in its 2.0 form at full vitality, else its 1.v form, in the
// language in use.
std::string ClearText(const Texts& texts, int vitality, int stars);
// How many characters of the clear text show at frame n of the typing.
int ClearTypedLength(int n, int textLength);
extern const char* const kDownText;

// The vitality line's colour by the share of vitality left.
platform::Argb VitalityColour(int vitality, int maxLife, FadeLevel fade);

// One radar mark: the box (left, top)-(right, bottom) on the screen.
struct RadarMark {
    int left, top, right, bottom;
    bool drawn;
};
// The mark of an enemy (full scale) or the poet (half scale) at world (px, py) with hit box r.
RadarMark EnemyMark(float px, float py, const ScreenRect& r, float W, float H);
RadarMark PoetMark(float px, float py, const ScreenRect& r, float W, float H);

// What the panels are drawn with: the scene's rectangle painter, bitmap text and fonts, and the
// texts in the player's language.
struct PanelPainters {
    RectPainter& rects;
    BitmapText& text;
    TextFont& font;
    const Texts& texts;
};

// Drawing of everything a stage shows besides its objects.
void DrawStatusPanel(const PanelPainters& with, const Poet& poet, int killCount, int required, int chargeStars, FadeLevel fade);
// phase: ClearText types the text out, ClearResult shows it whole on a dark panel with goOn,
// the line naming the keys that go on, under it.
void DrawClearText(const PanelPainters& with, const Poet& poet, StagePhase phase, int n, const std::string& goOn);
// The down text types itself out; then it says the area's stars are lost, and goOn.
void DrawDownText(const PanelPainters& with, int n, const std::string& goOn);
void DrawRadar(RectPainter& painter, const OwnedList<Enemy>& enemies, const Poet& poet, const Camera& camera, float W, float H, int level);
