/*
 * Turns a stage's numbers into its status panel, result texts and radar. Small functions work out
 * the reward, typed length, colours and radar boxes, and the Draw functions hand those to the
 * painters. Nothing is kept between calls: animation follows from the frame number n and fades
 * from the level passed in. Rectangle and font drawing sits between Begin and End, and a failed
 * Begin skips both the drawing and the End.
 */
#include "stage/stage_panels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gfx/bitmap_text.h"
#include "gfx/rect_painter.h"
#include "gfx/text_font.h"
#include "lang/texts.h"
#include "stage/enemies/enemy.h"
#include "stage/poet.h"
#include "lang/screen_format.h"

namespace {

// Length of the headline, the line the typing pauses after. Every language's clear text keeps the
// headline and the whole text as long as the Japanese game's, so the typing takes as long.
constexpr int kHeadlineLength = 19;

void Fill(RectPainter& painter, int left, int top, int right, int bottom, platform::Argb colour) {
    if (Failed(painter.Begin())) return;
    painter.FillRect(left, top, right, bottom, colour);
    painter.End();
}

void Text(BitmapText& bitmapText, const std::string& text, float x, float y, platform::Argb colour, unsigned size) {
    bitmapText.DrawText(text.c_str(), {x, y}, colour, size, 0);
}

// The line under a result that names the keys that go on, centred on x; the face is
// fixed-pitch, a byte of Shift-JIS half its height wide.
void GoOnLine(TextFont& font, const std::string& text, int centre, int top, platform::Argb colour) {
    // Half the width is bytes * (height / 2) / 2: 20 bytes at height 16 are 160 wide, so centre
    // 512 gives left 432.
    const int left = centre - static_cast<int>(text.size()) * font.height / 4;
    if (text.empty() || Failed(font.Begin())) return;
    font.DrawText(text.c_str(), platform::RectI{left, top, 1024, 768}, colour);
    font.End();
}

}  // namespace

const char* const kDownText =
    "##########################\n####### D  O  W  N #######\n##########################";

std::int64_t ClearReward(int vitality, int stars) {
    // Widening before the sum and product keeps large counts from overflowing int. Dividing last
    // drops only the final fraction: vitality 5 and 7 stars give 15 * 7 / 10 = 10.
    return (static_cast<std::int64_t>(vitality) + 10) * static_cast<std::int64_t>(stars) / 10;
}

std::string ClearText(const Texts& texts, int vitality, int stars) {
    const long long reward = ClearReward(vitality, stars);
    char text[256];
    // Below 10 the vitality serves as the digit after the point: vitality 7 and 30 stars print 30
    // * 1.7 = 51, which is (7 + 10) * 30 / 10.
    if (vitality >= 10)
        FormatForScreen(text, sizeof text,
                      texts.Tr(Marked(" ***** CREAR!! *****\n\n    star count:%d\n    vitality  :%d\n\n%d * 2.0 = %lld star!!")),
                      stars, vitality, stars, reward);
    else
        FormatForScreen(text, sizeof text,
                      texts.Tr(Marked(" ***** CREAR!! *****\n\n    star count:%d\n    vitality  :%d\n\n%d * 1.%d = %lld star!!")),
                      stars, vitality, stars, vitality, reward);
    return text;
}

int ClearTypedLength(int n, int textLength) {
    if (n < 0) return 0;
    if (n < kHeadlineLength) return n;
    // The pause: n = 19 to 28 all show 20 characters, then n = 29 shows 29 at once, because n kept
    // counting.
    if (n < kHeadlineLength + 10) return kHeadlineLength + 1;
    return std::min(n, textLength);
}

platform::Argb VitalityColour(int vitality, int maxLife, FadeLevel fade) {
    // Truncates, so 3 of 8 is taken as 37 and falls in the middle band; a maxLife of 0 or less
    // counts as 0 percent instead of dividing.
    const int pct = maxLife > 0 ? static_cast<int>(std::trunc(static_cast<float>(vitality) / static_cast<float>(maxLife) * 100.0f)) : 0;
    if (pct >= 50) return fade ? MakeArgb(255, 0, 0, *fade) : MakeArgb(255, 0, 180, 255);
    if (pct >= 20) return fade ? MakeArgb(255, *fade, *fade, 0) : MakeArgb(255, 255, 255, 0);
    return fade ? MakeArgb(255, *fade, 0, 0) : MakeArgb(255, 255, 100, 0);
}

// Scales the world to the 150-pixel square that starts at x 874. With W = 1500, kx is 10: a box 40
// wide at px 750 gives mx 75 and w = 20 / 5 = 4, so the mark runs from 945 to 949. Its lower right
// corner, not its centre, sits on the position. A box that scales to less than a pixel is not
// drawn.
RadarMark EnemyMark(float px, float py, const ScreenRect& r, float W, float H) {
    const float kx = W / 150.0f, ky = H / 150.0f;
    const int w = static_cast<int>(std::trunc(static_cast<float>((r.right - r.left) / 2) / (kx / 2)));
    const int h = static_cast<int>(std::trunc(static_cast<float>((r.bottom - r.top) / 2) / (ky / 2)));
    const int mx = static_cast<int>(std::trunc(px / kx)), my = static_cast<int>(std::trunc(py / ky));
    return {874 + mx - w, my - h, 874 + mx, my, w > 0 && h > 0};
}

// Divides the half box by the whole kx, so the same 40-wide box gives w = 2.
RadarMark PoetMark(float px, float py, const ScreenRect& r, float W, float H) {
    const float kx = W / 150.0f, ky = H / 150.0f;
    const int w = static_cast<int>(std::trunc(static_cast<float>((r.right - r.left) / 2) / kx));
    const int h = static_cast<int>(std::trunc(static_cast<float>((r.bottom - r.top) / 2) / ky));
    const int mx = static_cast<int>(std::trunc(px / kx)), my = static_cast<int>(std::trunc(py / ky));
    return {874 + mx - w, my - h, 874 + mx, my, true};
}

void DrawStatusPanel(const PanelPainters& with, const Poet& poet, int killCount, int required, int chargeStars, FadeLevel fade) {
    Fill(with.rects, 784, 648, 1024, 768, GreyArgb(50, fade ? *fade : 30));
    std::string vitality = "Vitality   :";
    // The lower clamp is needed because a negative vitality cast to size_t would ask for an
    // enormous string.
    vitality.append(static_cast<std::size_t>(std::clamp(poet.vitality, 0, 100)), '@');
    Text(with.text, vitality, 804, 668, VitalityColour(poet.vitality, poet.maxLife, fade), 10);
    char line[64];
    FormatForScreen(line, sizeof line, with.texts.Tr(Marked("Crear Count:%d/%d")), killCount, required);
    Text(with.text, line, 804, 702, fade ? MakeArgb(255, 0, 0, *fade) : MakeArgb(255, 0, 180, 180), 10);
    std::snprintf(line, sizeof line, "Charge Star:%d", chargeStars);
    Text(with.text, line, 804, 736, fade ? MakeArgb(255, 0, 0, *fade) : MakeArgb(255, 255, 255, 100), 10);
}

void DrawClearText(const PanelPainters& with, const Poet& poet, StagePhase phase, int n, const std::string& goOn) {
    const std::string text = ClearText(with.texts, poet.vitality, poet.stars);
    const int length = static_cast<int>(text.size());
    if (phase == StagePhase::ClearText) {
        Text(with.text, text.substr(0, static_cast<std::size_t>(ClearTypedLength(n, length))), 400, 220, 0xFFFFFFFFu, 12);
        return;
    }
    // The panel darkens by one alpha step every two frames and stays at 128 from n = 256.
    Fill(with.rects, 150, 180, 874, 420, MakeArgb(std::min(n / 2, 128), 0, 0, 0));
    // A triangle wave of 32 frames: g climbs by 8 to 128 at n % 32 = 16, then falls to 8 at 31,
    // with green moving against red.
    int g = 8 * (n % 32);
    if (g >= 128) g = 256 - g;
    Text(with.text, text, 400, 220, MakeArgb(255, g, 255 - g, 255), 12);
    GoOnLine(with.font, goOn, 512, 396, 0xFFFFFFFFu);
}

void DrawDownText(const PanelPainters& with, int n, const std::string& goOn) {
    const int length = static_cast<int>(std::strlen(kDownText));
    const platform::Argb pink = MakeArgb(255, 255, 180, 180);
    Fill(with.rects, 220, 284, 804, 484, MakeArgb(std::min(n / 2, 128), 0, 0, 0));
    Text(with.text, std::string(kDownText, static_cast<std::size_t>(std::clamp(n, 0, length))), 380, 365, pink, 12);
    if (n >= length) {
        GoOnLine(with.font, with.texts.Tr(Marked("このエリアで拾った星はなくなりました。")), 512, 440, pink);
        GoOnLine(with.font, goOn, 512, 460, pink);
    }
}

void DrawRadar(RectPainter& painter, const OwnedList<Enemy>& enemies, const Poet& poet, const Camera& camera, float W, float H, int level) {
    if (Failed(painter.Begin())) return;
    painter.FillRect(874, 0, 1024, 150, MakeArgb(180, 0, 0, 0));
    for (std::size_t i = enemies.size(); i-- > 0;) {
        const Enemy& enemy = *enemies[i];
        const RadarMark m = EnemyMark(enemy.x, enemy.y, enemy.HitRect(camera), W, H);
        if (m.drawn) painter.FillRect(m.left, m.top, m.right, m.bottom, MakeArgb(255, level, 0, 0));
    }
    // Painted after the enemies so that her mark stays on top where they overlap.
    const RadarMark m = PoetMark(poet.x, poet.y, poet.HitRect(camera), W, H);
    painter.FillRect(m.left, m.top, m.right, m.bottom, MakeArgb(255, 0, level, 0));
    painter.End();
}
