#pragma once
#include <array>

#include "gfx/text_font.h"
#include "input/press_tracker.h"

class GraphicsDevice;
class InputDevice;
class RectPainter;
class SettingsEvents;
class Texts;

// F2 shows the player's settings over the current screen: volumes, language, the window, the
// assists and the keyboard keys. While it shows, the scene stands still; F2 or Esc closes it.
// Every change goes to SettingsEvents at once.
class SettingsOverlay {
public:
    // The rows, top to bottom; the eight key rows follow the game's actions in Settings::keys order.
    enum Row {
        RowMusic,
        RowEffects,
        RowLanguage,
        RowStartIn,
        RowRepeatNotes,
        RowSlowGame,
        RowRumble,
        RowFirstKey,
        RowClose = RowFirstKey + 8
    };
    static constexpr int kRows = RowClose + 1;

    // Where the texts go across the panel (at the font's 18 pixels): names, then values.
    static constexpr int kNameLeft = 170;
    static constexpr int kValueLeft = 520;
    static constexpr int kTextRight = 866;
    static constexpr int kFontHeight = 18;

    explicit SettingsOverlay(GraphicsDevice& device) : font_(device) {}

    // The untranslated name of a row and the heading, as drawn through Texts.
    static const char* RowName(int row);
    static const char* Heading();
    // The line under the rows while changes are not written to the settings file.
    static const char* RunOnlyNote();

    // Opens on a fresh F2 when mayOpen, closes on a fresh F2 or Esc or OK on Close. True while
    // the settings are shown (then the scene below must not run this frame).
    bool Update(InputDevice& input, const Presses& frame, SettingsEvents& settings, bool mayOpen);
    void Open();
    void Draw(const SettingsEvents& settings, RectPainter& painter, TextFont& fallbackFont, const Texts& texts);
    bool Shown() const { return shown_; }
    int CurrentRow() const { return row_; }
    // A key row took OK and the next key pressed goes to its action.
    bool WaitingForKey() const { return waiting_; }

private:
    void Step(InputDevice& input, SettingsEvents& settings);
    void TakeKey(InputDevice& input, SettingsEvents& settings);

    TextFont font_;
    bool shown_ = false;
    int row_ = RowMusic;
    bool waiting_ = false;
    bool f2WasHeld_ = false;
    bool escapeWasHeld_ = false;
    PressTracker presses_;
    // While waiting for a key: the keys held in the previous frame, so only a new press counts.
    std::array<bool, 256> keysWereHeld_{};
};
