/*
 * Runs the pause menu: Open shows it, Update turns one frame of presses into a Choice for the
 * caller, and Draw paints the rows with a tip for the marked one. The panel carries out no choice
 * itself; it just hides when the choice leaves the pause. row_ links the parts, as it picks the
 * highlighted row, the tip and the choice.
 */
#include "scenes/pause_overlay.h"

#include "gfx/rect_painter.h"
#include "lang/texts.h"

namespace {

constexpr platform::Argb kInk = 0xFF0000FFu;
constexpr int kFontHeight = 18;
constexpr int kLeft = 170;
constexpr int kRight = 866;

// Indexed by row number, like the tips below, so both must keep the order of the Row constants
// used in Update.
const char* const kRowNames[PauseOverlay::kRows] = {
    Marked("ゲームにもどる"),
    Marked("操作説明"),
    Marked("設定"),
    Marked("町へもどる"),
};

const char* const kRowTips[PauseOverlay::kRows] = {
    Marked("止めたところから続けます。"),
    Marked("このエリアの操作を見ます。"),
    Marked("音量・言語・キーなどを変えます。"),
    Marked("エリアを出ます。このエリアで集めた星はなくなります。"),
};

}  // namespace

const char* PauseOverlay::RowName(int row) { return row >= 0 && row < kRows ? kRowNames[row] : ""; }

const char* PauseOverlay::RowTip(int row) { return row >= 0 && row < kRows ? kRowTips[row] : ""; }

const char* PauseOverlay::Heading() { return Marked("一時停止（↑↓ えらぶ　Z・Enter 決める　Esc もどる）"); }

void PauseOverlay::Open() {
    shown_ = true;
    row_ = RowResume;
    // The press that paused must not choose here.
    presses_.Reopen();
    if (!font_.IsCreated()) font_.Create(kFontHeight, 400, "ＭＳ ゴシック");
}

// At most one action a frame, with Cancel ahead of Up, Down and the choosing buttons: Down and Ok
// pressed together just move the mark.
PauseOverlay::Choice PauseOverlay::Update(const Presses& frame) {
    presses_.Feed(frame);
    if (presses_.Pressed(Button::Cancel)) {
        shown_ = false;
        return Choice::Resume;
    }
    if (presses_.Pressed(Button::Up)) {
        // Adding kRows - 1 steps back without going negative: of four rows, row 0 goes to (0 + 3)
        // % 4 = 3, the last.
        row_ = (row_ + kRows - 1) % kRows;
        return Choice::None;
    }
    if (presses_.Pressed(Button::Down)) {
        row_ = (row_ + 1) % kRows;
        return Choice::None;
    }
    if (!presses_.Pressed(Button::Performance) && !presses_.Pressed(Button::Ok)) return Choice::None;
    switch (row_) {
        case RowControls:
            // shown_ stays true here and for the settings, so the pause panel is still open
            // afterwards.
            return Choice::Controls;
        case RowSettings:
            return Choice::Settings;
        case RowReturn:
            shown_ = false;
            return Choice::ReturnToTown;
        default:
            shown_ = false;
            return Choice::Resume;
    }
}

void PauseOverlay::Draw(RectPainter& painter, TextFont& fallbackFont, const Texts& texts) {
    if (!shown_) return;
    TextFont& font = font_.IsCreated() ? font_ : fallbackFont;
    const int line = font.height + 6;
    const int firstRow = 160 + line * 2;
    const int tipTop = firstRow + line * (kRows + 1);
    // With a font height of 18 a line is 24: the rows start at 208, the tip at 328 after one empty
    // line, and the panel ends at 386, which leaves two lines for the tip.
    const int bottom = tipTop + line * 2 + 10;
    const int rowTop = firstRow + line * row_;
    if (Succeeded(painter.Begin())) {
        // Nearly opaque: the area's own texts must not show through.
        painter.FillRect(150, 150, 874, bottom, 0xEEFFFFFFu);
        // Painted before the text, so the marked row's name lies over the bar. Row 2 starts at 256
        // and its bar runs from 254 to 276.
        painter.FillRect(158, rowTop - 2, 866, rowTop + line - 4, 0xB4FFFF00u);
        painter.End();
    }
    if (Failed(font.Begin())) return;
    font.DrawText(texts.Tr(Heading()), platform::RectI{kLeft, 163, kRight, 618}, kInk);
    for (int row = 0; row < kRows; ++row) {
        const int top = firstRow + line * row;
        font.DrawText(texts.Tr(kRowNames[row]), platform::RectI{kLeft, top, kRight, top + line}, kInk);
    }
    font.DrawText(texts.Tr(kRowTips[row_]), platform::RectI{kLeft, tipTop, kRight, bottom}, kInk);
    font.End();
}
