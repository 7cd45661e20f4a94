#include "scenes/settings_overlay.h"

#include <cstdio>
#include <string>

#include "gfx/rect_painter.h"
#include "input/action_keys.h"
#include "input/input_device.h"
#include "input/key_names.h"
#include "input/press_tracker.h"
#include "lang/texts.h"
#include "platform/input_sources.h"
#include "scenes/settings_events.h"

namespace {

constexpr platform::Argb kInk = 0xFF0000FFu;

// The rows' names, in Row order.
const char* const kRowNames[SettingsOverlay::kRows] = {
    Marked("音楽の音量"),
    Marked("効果音の音量"),
    Marked("言語"),
    Marked("起動時の画面"),
    Marked("押したまま音符を続ける"),
    Marked("ゆっくりモード（75％の速さ）"),
    Marked("振動"),
    Marked("キー：上"),
    Marked("キー：下"),
    Marked("キー：左"),
    Marked("キー：右"),
    Marked("キー：演奏"),
    Marked("キー：星を集める"),
    Marked("キー：決定"),
    Marked("キー：キャンセル"),
    Marked("閉じる"),
};

// A fresh press: held now, not in the previous frame.
bool Fresh(bool held, bool& wasHeld) {
    const bool fresh = held && !wasHeld;
    wasHeld = held;
    return fresh;
}

// The volumes move in steps of 10; a value between steps (written by hand in the file) goes to
// the next step in the direction chosen.
int StepVolume(int volume, int direction) {
    const int next = direction > 0 ? (volume / 10 + 1) * 10 : ((volume + 9) / 10 - 1) * 10;
    return next < 0 ? 0 : next > 100 ? 100 : next;
}

// Keys that belong to the game's own overlays and the screenshot: they end the wait instead.
bool CancelsTheWait(int key) {
    return key == platform::key::Escape || key == platform::key::F1 || key == platform::key::F2 ||
           key == platform::key::F3 || key == platform::key::F12;
}

}  // namespace

const char* SettingsOverlay::RowName(int row) { return row >= 0 && row < kRows ? kRowNames[row] : ""; }

const char* SettingsOverlay::Heading() { return Marked("設定（↑↓ えらぶ　←→ 変える　F2・Esc 閉じる）"); }

const char* SettingsOverlay::RunOnlyNote() { return Marked("変更は今回の起動の間だけ有効です（設定ファイルに保存されません）"); }

bool SettingsOverlay::Update(InputDevice& input, const Presses& frame, SettingsEvents& settings, bool mayOpen) {
    const bool f2 = Fresh(input.KeyHeld(platform::key::F2), f2WasHeld_);
    const bool escape = Fresh(input.KeyHeld(platform::key::Escape), escapeWasHeld_);
    if (!shown_) {
        if (!f2 || !mayOpen) return false;
        Open();
        return true;
    }
    // Fed while a key row waits too: the rows must know what the captured key holds down.
    presses_.Feed(frame);
    if (waiting_) {
        TakeKey(input, settings);
        return true;
    }
    if (f2 || escape) {
        shown_ = false;
        return true;
    }
    Step(input, settings);
    return true;
}

void SettingsOverlay::Open() {
    shown_ = true;
    row_ = RowMusic;
    waiting_ = false;
    presses_.Reopen();
    if (!font_.IsCreated()) font_.Create(kFontHeight, 400, "ＭＳ ゴシック");
}

void SettingsOverlay::Step(InputDevice& input, SettingsEvents& settings) {
    const Presses presses = presses_.Current();
    if (presses.Pressed(Button::Up)) {
        row_ = (row_ + kRows - 1) % kRows;
        return;
    }
    if (presses.Pressed(Button::Down)) {
        row_ = (row_ + 1) % kRows;
        return;
    }
    const int direction = presses.Pressed(Button::Right) ? 1 : presses.Pressed(Button::Left) ? -1 : 0;
    const bool ok = presses.Pressed(Button::Performance) || presses.Pressed(Button::Ok);
    if (direction == 0 && !ok) return;

    const Settings& current = settings.Current();
    Settings next = current;
    switch (row_) {
        case RowMusic:
            if (direction != 0) next.musicVolume = StepVolume(current.musicVolume, direction);
            break;
        case RowEffects:
            if (direction != 0) next.effectsVolume = StepVolume(current.effectsVolume, direction);
            break;
        case RowLanguage:
            next.language = current.language.value_or(Language::Japanese) == Language::English
                                ? Language::Japanese
                                : Language::English;
            break;
        case RowStartIn:
            next.fullScreen = !current.fullScreen;
            break;
        case RowRepeatNotes:
            next.repeatNotes = !current.repeatNotes;
            break;
        case RowSlowGame:
            next.slowGame = !current.slowGame;
            break;
        case RowRumble:
            next.rumble = !current.rumble;
            break;
        case RowClose:
            if (ok) shown_ = false;
            return;
        default:
            // A key row: OK waits for the key; the keys already down do not count as its answer.
            if (!ok) return;
            for (int key = 0; key < static_cast<int>(keysWereHeld_.size()); ++key)
                keysWereHeld_[static_cast<std::size_t>(key)] = input.KeyHeld(key);
            waiting_ = true;
            return;
    }
    if (next != current) settings.Change(next);
}

void SettingsOverlay::TakeKey(InputDevice& input, SettingsEvents& settings) {
    int pressed = 0;
    for (int key = 1; key < static_cast<int>(keysWereHeld_.size()); ++key) {
        const bool held = input.KeyHeld(key);
        if (held && !keysWereHeld_[static_cast<std::size_t>(key)] && pressed == 0) pressed = key;
        keysWereHeld_[static_cast<std::size_t>(key)] = held;
    }
    if (pressed == 0) return;
    if (CancelsTheWait(pressed)) {
        waiting_ = false;
        return;
    }
    // The settings file keeps keys by name: a key without one cannot be kept. Alt stays the
    // window's (Alt+Enter).
    if (KeyName(pressed).empty() || IsReservedKey(pressed)) return;
    waiting_ = false;
    Settings next = settings.Current();
    const auto action = static_cast<std::size_t>(row_ - RowFirstKey);
    const int old = next.keys[action];
    // The action that had the key takes over the old one, so no two actions share a key.
    for (int& key : next.keys)
        if (key == pressed) key = old;
    next.keys[action] = pressed;
    if (next != settings.Current()) settings.Change(next);
    // The key now stands for its action and is still down: on the rows it is no new press (on
    // a key row it would wait for a key again).
    presses_.Spend(ReadHeld(input));
}

void SettingsOverlay::Draw(const SettingsEvents& settings, RectPainter& painter, TextFont& fallbackFont,
                           const Texts& texts) {
    if (!shown_) return;
    TextFont& font = font_.IsCreated() ? font_ : fallbackFont;
    const Settings& current = settings.Current();
    const int line = font.height + 6;
    const int firstRow = 160 + line * 2;
    const bool runOnly = !settings.ChangesKept();
    const int bottom = firstRow + line * (kRows + (runOnly ? 1 : 0)) + 10;
    const int rowTop = firstRow + line * row_;
    constexpr int kBarWidth = 200;
    if (Succeeded(painter.Begin())) {
        // Nearly opaque: the scene's own texts must not show through.
        painter.FillRect(150, 150, 874, bottom, 0xEEFFFFFFu);
        painter.FillRect(158, rowTop - 2, 866, rowTop + line - 4, 0xB4FFFF00u);
        const int volumes[2] = {current.musicVolume, current.effectsVolume};
        for (int i = 0; i < 2; ++i) {
            const int top = firstRow + line * i + 3;
            painter.FillRect(kValueLeft, top, kValueLeft + kBarWidth, top + line - 12, 0xFFC0C0C0u);
            painter.FillRect(kValueLeft, top, kValueLeft + kBarWidth * volumes[i] / 100, top + line - 12, kInk);
        }
        painter.End();
    }
    if (Failed(font.Begin())) return;
    font.DrawText(texts.Tr(Heading()), platform::RectI{kNameLeft, 163, kTextRight, 618}, kInk);
    const auto onOff = [&](bool on) { return std::string(texts.Tr(on ? Marked("オン") : Marked("オフ"))); };
    for (int row = 0; row < kRows; ++row) {
        const int top = firstRow + line * row;
        font.DrawText(texts.Tr(kRowNames[row]), platform::RectI{kNameLeft, top, kValueLeft - 10, top + line}, kInk);
        std::string value;
        int left = kValueLeft;
        char number[32];
        switch (row) {
            case RowMusic:
            case RowEffects:
                std::snprintf(number, sizeof number, "%d %%",
                              row == RowMusic ? current.musicVolume : current.effectsVolume);
                value = number;
                left += kBarWidth + 12;
                break;
            case RowLanguage:
                // Each language by its own name, so a player lost in the other one finds theirs.
                value = current.language.value_or(Language::Japanese) == Language::English
                            ? "English"
                            : texts.Tr("日本語");
                break;
            case RowStartIn:
                value = std::string(texts.Tr(current.fullScreen ? Marked("全画面") : Marked("ウィンドウ"))) +
                        texts.Tr("（次の起動から）");
                break;
            case RowRepeatNotes: value = onOff(current.repeatNotes); break;
            case RowSlowGame: value = onOff(current.slowGame); break;
            case RowRumble: value = onOff(current.rumble); break;
            case RowClose: break;
            default:
                value = waiting_ && row == row_ ? texts.Tr("キーを押してください（Esc でやめる）")
                                                : KeyName(current.keys[static_cast<std::size_t>(row - RowFirstKey)]);
                break;
        }
        font.DrawText(value.c_str(), platform::RectI{left, top, kTextRight, top + line}, kInk);
    }
    if (runOnly) {
        const int top = firstRow + line * kRows;
        font.DrawText(texts.Tr(RunOnlyNote()), platform::RectI{kNameLeft, top, kTextRight, top + line}, kInk);
    }
    font.End();
}
