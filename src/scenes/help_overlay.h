#pragma once
#include <string>

#include "gfx/text_font.h"

class GraphicsDevice;
class InputDevice;
class RectPainter;
class Texts;

// Which screen's controls the help shows.
enum class HelpTopic { Title, Town, Area, Result, Ending };

// The keys column of a row as the help draws it: rows 0-4 are the screen's own (empty past its
// last), then the rows of every screen. The player's keys where they chose their own.
std::string HelpKeys(HelpTopic topic, int row, const InputDevice& input, const Texts& texts);

// F1 shows the controls of the current screen over it (the pause panel's Controls too). While it
// shows, the scene stands still; F1 or Esc closes it. It is no button of the game and changes
// nothing of the game's state.
class HelpOverlay {
public:
    explicit HelpOverlay(GraphicsDevice& device) : font_(device) {}

    // Opens on a fresh F1, closes on a fresh F1 or Esc. True while the help is shown (then the
    // scene below must not run this frame).
    bool Update(InputDevice& input);
    void Open();
    void Draw(HelpTopic topic, const InputDevice& input, RectPainter& painter, TextFont& fallbackFont,
              const Texts& texts);
    bool Shown() const { return shown_; }

private:
    TextFont font_;
    bool shown_ = false;
    bool f1WasHeld_ = false;
    bool escapeWasHeld_ = false;
};
