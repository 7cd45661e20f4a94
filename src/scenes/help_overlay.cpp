/*
 * Shows the controls of the current screen in a panel and holds the scene still meanwhile. The
 * text lives in tables: one page per HelpTopic, plus the rows shared by every screen. KeyboardText
 * and KeysText turn a row into its keys column from the current key and joystick assignments, both
 * for Draw and for HelpKeys, so the two agree. Update must run every frame, open or closed,
 * because it finds fresh presses by comparing with the frame before.
 */
#include "scenes/help_overlay.h"

#include <initializer_list>
#include <iterator>
#include <string>

#include "gfx/rect_painter.h"
#include "input/action_keys.h"
#include "input/input_device.h"
#include "input/key_names.h"
#include "lang/screen_format.h"
#include "lang/texts.h"
#include "platform/input_sources.h"

namespace {

// Which joystick button, if any, stands beside a key.
enum class Joy { None, Stick, Performance, StarCollection, Ok, Cancel };

// The buttons whose keys a row names. With the default keys a row shows its own text; with
// keys the player chose, their names.
enum class Keys { AsWritten, UpDown, LeftRight, Arrows, OkAndCancel, CancelAndOk, Performance, StarCollection, Ok, Cancel, F1AndCancel };

// The text in keys describes the default keys; buttons tells which assignments to look up in case
// the player changed them. A null keys marks an unused row, which is skipped in drawing and
// counting.
struct HelpRow {
    const char* keys;
    Joy joystick;
    const char* action;
    Keys buttons = Keys::AsWritten;
    // The key is held down (gathering stars).
    bool held = false;
};

// Places left out of an initializer become null, and that is what ends the notes and marks the
// unused rows. Pages are looked up by the number of the HelpTopic, so kPages must keep the order
// of that enum.
struct HelpPage {
    const char* title;
    HelpRow rows[5];
    // What a new player needs to know besides the keys, a line each under the rows; an empty
    // line ends them.
    const char* notes[4] = {};
};

// The rows of each screen; an empty row ends a page early.
const HelpPage kPages[] = {
    {Marked("タイトル"),
     {{"Enter", Joy::Ok, Marked("ロゴをとばす／ゲームをはじめる"), Keys::Ok},
      {"Esc", Joy::Cancel, Marked("ゲームをおわる"), Keys::Cancel}}},
    {Marked("町"),
     {{"↑ ↓", Joy::Stick, Marked("えらぶ"), Keys::UpDown},
      {"← →", Joy::Stick, Marked("ステータスで音符の力を分ける"), Keys::LeftRight},
      {"Z", Joy::Performance, Marked("決める／話を進める"), Keys::Performance},
      {"X", Joy::StarCollection, Marked("もどる"), Keys::StarCollection},
      {Marked("Enter・Esc"), Joy::None, Marked("町では使いません"), Keys::OkAndCancel}},
     {Marked("星：エリアで敵を倒すと出ます。絵本の修理とお店に使います。"),
      Marked("音符の力：ステータスで音符の大きさと数に分けます。"),
      Marked("　　　　　絵本を直すともらえ、お店でも買えます。"),
      Marked("F2 の設定に手助けがあります（ゆっくりモードなど）。")}},
    {Marked("エリア"),
     {{Marked("矢印キー"), Joy::Stick, Marked("飛ぶ"), Keys::Arrows},
      {"Z", Joy::Performance, Marked("音符を奏でる"), Keys::Performance},
      {"X", Joy::StarCollection, Marked("星を集める"), Keys::StarCollection, true},
      {Marked("Esc・Enter"), Joy::Ok, Marked("一時停止"), Keys::CancelAndOk}},
     {Marked("星：敵を倒すと出ます。出口から出ると町に持ち帰れます。"),
      Marked("体力がなくなって落ちると、このエリアで拾った星はなくなります。"),
      Marked("音符の力：町のステータスで音符を大きく、多くします。"),
      Marked("F2 の設定に手助けがあります（ゆっくりモードなど）。")}},
    {Marked("結果"),
     {{"Z", Joy::Performance, Marked("町へもどる"), Keys::Performance},
      {"Enter", Joy::Ok, Marked("町へもどる"), Keys::Ok}}},
    {Marked("エンディング"),
     {{"Enter", Joy::Ok, Marked("とばす／「THE END」の後はタイトルへ"), Keys::Ok},
      {"Z", Joy::Performance, Marked("「THE END」の後はタイトルへ"), Keys::Performance}}},
};

// The first row alone follows the player's keys, through Cancel; the others keep their written
// text.
const HelpRow kEverywhere[] = {
    {Marked("F1・Esc"), Joy::None, Marked("このヘルプを閉じる"), Keys::F1AndCancel},
    {"F2", Joy::None, Marked("設定（音量・言語・キーなど）")},
    {"F3", Joy::None, Marked("ジョイスティックのボタン設定")},
    {"F12", Joy::None, Marked("スクリーンショット")},
    {"Alt+Enter", Joy::None, Marked("全画面／ウィンドウ")},
};

// The names of the player's keys of some buttons, joined by sep; empty when they are all the
// default keys, for the row's own text.
std::string PlayersKeys(std::initializer_list<Button> buttons, const char* sep, const InputDevice& input) {
    bool chosen = false;
    std::string names;
    for (const Button b : buttons) {
        const int key = input.KeyOf(b);
        // One changed key is enough to have the whole row named afresh. If Up is moved and Down is
        // not, both names are shown, since the row's own text covers the two together.
        chosen = chosen || key != kDefaultActionKeys[static_cast<std::size_t>(b)];
        names += (names.empty() ? "" : sep) + KeyName(key);
    }
    return chosen ? names : std::string();
}

std::string KeyboardText(const HelpRow& row, const InputDevice& input, const Texts& texts) {
    std::string chosen;
    switch (row.buttons) {
    // Leaves chosen empty, which below means the row's own text.
    case Keys::AsWritten: break;
    case Keys::UpDown: chosen = PlayersKeys({Button::Up, Button::Down}, " ", input); break;
    case Keys::LeftRight: chosen = PlayersKeys({Button::Left, Button::Right}, " ", input); break;
    case Keys::Arrows: chosen = PlayersKeys({Button::Up, Button::Down, Button::Left, Button::Right}, " ", input); break;
    case Keys::OkAndCancel: chosen = PlayersKeys({Button::Ok, Button::Cancel}, texts.Tr(Marked("・")), input); break;
    // The same two buttons as above in the other order, to match the order in which the row's own
    // text names them.
    case Keys::CancelAndOk: chosen = PlayersKeys({Button::Cancel, Button::Ok}, texts.Tr(Marked("・")), input); break;
    case Keys::Performance: chosen = PlayersKeys({Button::Performance}, "", input); break;
    case Keys::StarCollection: chosen = PlayersKeys({Button::StarCollection}, "", input); break;
    case Keys::Ok: chosen = PlayersKeys({Button::Ok}, "", input); break;
    case Keys::Cancel: chosen = PlayersKeys({Button::Cancel}, "", input); break;
    case Keys::F1AndCancel:
        chosen = PlayersKeys({Button::Cancel}, "", input);
        // F1 is fixed, so it is put in front by hand. With the default Cancel key chosen stays
        // empty and the row's text, which names F1 already, is used.
        if (!chosen.empty()) chosen = "F1" + std::string(texts.Tr(Marked("・"))) + chosen;
        break;
    }
    // The row's text goes through the translation; the names from KeyName are used as they come.
    const std::string keys = chosen.empty() ? texts.Tr(row.keys) : chosen;
    if (!row.held) return keys;
    char text[64];
    FormatForScreen(text, sizeof text, texts.Tr(Marked("%s（押したまま）")), keys.c_str());
    return text;
}

// Adds the joystick's part to the keyboard text. The stick has a fixed wording, while the buttons
// show the number assigned at this moment: Z with performance button 0 reads "Z／ボタン0" before
// translation.
std::string KeysText(const HelpRow& row, const InputDevice& input, const Texts& texts) {
    const std::string keys = KeyboardText(row, input, texts);
    int button = -1;
    switch (row.joystick) {
    case Joy::None:
        return keys;
    case Joy::Stick:
        return keys + texts.Tr(Marked("／スティック"));
    case Joy::Performance:
        button = input.performanceButton;
        break;
    case Joy::StarCollection:
        button = input.starCollectionButton;
        break;
    case Joy::Ok:
        button = input.okButton;
        break;
    case Joy::Cancel:
        button = input.cancelButton;
        break;
    }
    char text[64];
    FormatForScreen(text, sizeof text, texts.Tr(Marked("%s／ボタン%d")), keys.c_str(), button);
    return text;
}

}  // namespace

// Rows 0 to 4 belong to the page and 5 to 9 to the shared table, so row 6 becomes 1 there and
// gives F2. An unused page row gives an empty string before KeysText can meet its null text. The
// row must not be negative.
std::string HelpKeys(HelpTopic topic, int row, const InputDevice& input, const Texts& texts) {
    const HelpPage& page = kPages[static_cast<int>(topic)];
    if (row < static_cast<int>(std::size(page.rows))) return page.rows[row].keys ? KeysText(page.rows[row], input, texts) : "";
    row -= static_cast<int>(std::size(page.rows));
    return row < static_cast<int>(std::size(kEverywhere)) ? KeysText(kEverywhere[row], input, texts) : "";
}

namespace {

// A fresh press: held now, not in the previous frame.
bool Fresh(bool held, bool& wasHeld) {
    const bool fresh = held && !wasHeld;
    // Stored on each call, fresh or not; a skipped frame would leave an old state to compare with.
    wasHeld = held;
    return fresh;
}

}  // namespace

// Both keys are sampled before any return. If Cancel's key is already down when F1 opens the help,
// escapeWasHeld_ is true by then, and the help does not close again on the next frame.
bool HelpOverlay::Update(InputDevice& input) {
    const bool f1 = Fresh(input.KeyHeld(platform::key::F1), f1WasHeld_);
    // Cancel's key closes the help, Esc unless the player gave Cancel another.
    const bool escape = Fresh(input.KeyHeld(input.KeyOf(Button::Cancel)), escapeWasHeld_);
    if (!shown_) {
        // While the help is closed, Cancel's key does nothing here and the scene runs as usual.
        if (!f1) return false;
        Open();
        return true;
    }
    if (f1 || escape) shown_ = false;
    // True in the closing frame too, so the scene goes on one frame later.
    return true;
}

void HelpOverlay::Open() {
    shown_ = true;
    // Created at the first opening. If that fails, each later opening tries again, and Draw uses
    // the fallback font meanwhile.
    if (!font_.IsCreated()) font_.Create(18, 400, "ＭＳ ゴシック");
}

void HelpOverlay::Draw(HelpTopic topic, const InputDevice& input, RectPainter& painter, TextFont& fallbackFont,
                       const Texts& texts) {
    if (!shown_) return;
    TextFont& font = font_.IsCreated() ? font_ : fallbackFont;
    const HelpPage& page = kPages[static_cast<int>(topic)];
    const int line = font.height + 6;
    int rows = 0;
    for (const HelpRow& row : page.rows)
        if (row.keys) ++rows;
    int notes = 0;
    while (notes < static_cast<int>(std::size(page.notes)) && page.notes[notes]) ++notes;
    // The heading, a gap, the screen's rows, a gap, the rows of every screen, a gap and the notes.
    const int noteRows = notes > 0 ? notes + 1 : 0;
    // The 4 stands for the heading, two gaps and a spare line at the bottom; noteRows brings its
    // own gap. With a font height of 18 a line is 24, so the area page (4 rows, 4 notes) has 4 + 4
    // + 5 + 5 = 18 lines and ends at 160 + 432 + 10 = 602.
    const int bottom = 160 + line * (rows + 4 + static_cast<int>(std::size(kEverywhere)) + noteRows) + 10;
    // The panel is finished before the font begins, which puts the text on top. If the painter
    // fails, the text is drawn without it.
    if (Succeeded(painter.Begin())) {
        // Nearly opaque: the scene's own texts must not show through the help's.
        painter.FillRect(150, 150, 874, bottom, 0xEEFFFFFFu);
        painter.FillRect(158, 160, 866, 160 + line, 0xB4FFFF00u);
        painter.End();
    }
    if (Failed(font.Begin())) return;
    char heading[128];
    FormatForScreen(heading, sizeof heading, texts.Tr(Marked("操作（%s）")), texts.Tr(page.title));
    font.DrawText(heading, platform::RectI{170, 163, 866, 768}, 0xFF0000FFu);
    int top = 160 + line * 2;
    // Draws one row in two columns and moves top, captured by reference, to the next line; both
    // row loops and the notes rely on that.
    auto drawRow = [&](const HelpRow& row) {
        font.DrawText(KeysText(row, input, texts).c_str(), platform::RectI{170, top, 470, 768}, 0xFF0000FFu);
        font.DrawText(texts.Tr(row.action), platform::RectI{480, top, 866, 768}, 0xFF0000FFu);
        top += line;
    };
    for (const HelpRow& row : page.rows)
        if (row.keys) drawRow(row);
    top += line;
    for (const HelpRow& row : kEverywhere) drawRow(row);
    for (int i = 0; i < notes; ++i) {
        // Moved before drawing, unlike in drawRow. top already stands below the last row, so this
        // first step leaves the gap ahead of the notes.
        top += line;
        font.DrawText(texts.Tr(page.notes[i]), platform::RectI{170, top, 866, 768}, 0xFF000000u);
    }
    font.End();
}
