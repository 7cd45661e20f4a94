#pragma once

#include "gfx/text_font.h"
#include "input/press_tracker.h"

class GraphicsDevice;
class RectPainter;
class Texts;

// Esc or Start in an area stands the game still under this panel: back to the game, the
// controls (F1's help), the settings (F2's), or back to the town, which ends the run as a fall
// does. Up and Down choose, Performance or OK confirms, Cancel goes back to the game.
class PauseOverlay {
public:
    enum Row { RowResume, RowControls, RowSettings, RowReturn };
    static constexpr int kRows = RowReturn + 1;
    // What the player chose this frame.
    enum class Choice { None, Resume, Controls, Settings, ReturnToTown };

    explicit PauseOverlay(GraphicsDevice& device) : font_(device) {}

    // The untranslated texts, as drawn through Texts: a row's name, the line explaining it.
    static const char* RowName(int row);
    static const char* RowTip(int row);
    static const char* Heading();

    void Open();
    // The help or the settings stand over the panel this frame: a button pressed there belongs
    // to them.
    void Cover() { presses_.Reopen(); }
    // Only while shown. Resume and ReturnToTown close the panel; Controls and Settings leave it
    // under what they open.
    Choice Update(const Presses& frame);
    void Draw(RectPainter& painter, TextFont& fallbackFont, const Texts& texts);
    bool Shown() const { return shown_; }
    int CurrentRow() const { return row_; }

private:
    TextFont font_;
    bool shown_ = false;
    int row_ = RowResume;
    PressTracker presses_;
};
