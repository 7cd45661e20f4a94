/*
 * Sells the listed goods for stars, charging through a debt instead of at once. Update drains part
 * of pending, then gives the frame to Browse, which picks an item and checks its price, or to
 * Confirm, which grants the goods, adds the price to pending and rebuilds the list. While pending
 * is above 0 the profile shows more stars than the player can really spend, so Settle has to run
 * before a price is compared with that count.
 */
#include "hub/shop_window.h"


#include "app/game_random.h"
#include "app/paths.h"
#include "app/sound_ids.h"
#include "gfx/bitmap_text.h"
#include "gfx/graphics_device.h"
#include "hub/highlight_pulse.h"
#include "lang/screen_format.h"
#include "lang/texts.h"
#include "progress/instrument_set.h"
#include "progress/player_profile.h"
#include "scenes/sound_cues.h"

namespace {

// The merchant's talk lines, indices of kTalk.
enum ShopLine : int {
    // A greeting is due: one of the three that follow is drawn for it.
    kLineGreeting,
    // The three greetings must stay adjacent: Update adds a remainder of 0 to 2 to this value, so
    // a remainder of 2 gives kLineTrade.
    kLineWelcome,
    kLinePride,
    kLineTrade,
    kLineAsk,
    kLineThanks,
    kLineShort,
    kLineCount,
};

// Indexed by ShopLine, so the order must match. The empty first entry stands for a greeting still
// due, which Update replaces in the same frame.
constexpr const char* kTalk[kLineCount] = {
    "",
    Marked("いらっしゃ～い♪♪♪"),
    Marked("オイラのお店は自慢の品々～♪♪♪"),
    Marked("君の星と交換さ♪☆♪☆"),
    Marked("お、交換してくれる～？♪♪♪"),
    Marked("アリガトゥ～♪♪♪"),
    Marked("星が足りないョ～★★★"),
};
constexpr float kPortraitX = 716.8f;
constexpr float kPortraitY = 537.6f;


}  // namespace

ShopWindow::ShopWindow(const TownContext& town)
    : StatefulHubWindow(town, "", ShopState::Browsing),
      root_("ItemRoot", "", 2, 0, true),
      notePowerItem_(Marked("NotePower"), Marked("音符の力\n音符の力をひとつ買います。"), 10000, 0, true),
      exitItem_("Exit", Marked("お店から出ます。"), 0, 0, true) {
    if (Failed(portrait.LoadSpp(PicturePath(town.device.Platform(), "O_3").c_str(), 256, 256, 2, 1, 0xFF000000u))) {
        CannotBuild();
        return;
    }
    BuildList();
    town_.sounds.PlayBgm(kBgmShop, true);
    // Set last, once the portrait is loaded and the list is built; a failed load returns before
    // this.
    ready = true;
}

// Pays the rest of the debt if the window goes before the drain is over. Leaving with the back
// button relies on this, as that path does not call Settle.
ShopWindow::~ShopWindow() {
    Settle();
    town_.sounds.PlayBgm(kBgmTown, true);
}

// Runs again after a trade, so a bought instrument drops out. The exit goes last because DrawGoods
// gives the last row no price. The cursor is reset since its old index may now mean another row or
// lie past the end.
void ShopWindow::BuildList() {
    InstrumentSet& instruments = town_.instruments;
    // The goods are borrowed: the instruments belong to the set, the two items to the shop.
    root_.children.clear();
    for (int i = 0; i < static_cast<int>(instruments.instruments.size()); ++i)
        if (!instruments.Owns(i)) root_.Append(instruments.instruments[static_cast<std::size_t>(i)].get());
    root_.Append(&notePowerItem_);
    root_.Append(&exitItem_);
    root_.ResetCursor();
}

// The steps shrink as the debt does, and none exceeds what is owed, so pending ends exactly at 0.
// A debt of 120 takes 2 frames of 10 down to 100, 10 frames of 5 down to 50, then 50 frames of 1:
// 62 frames in all.
void ShopWindow::Drain() {
    int step = 0;
    if (pending > 100) step = 10;
    else if (pending > 50) step = 5;
    else if (pending > 0) step = 1;
    pending -= step;
    town_.profile.AddStars(-step);
}

void ShopWindow::Settle() {
    if (pending <= 0) return;
    town_.profile.AddStars(-pending);
    pending = 0;
}

WindowStep ShopWindow::Update(const Presses& scene) {
    Drain();
    FeedPresses(scene);
    WindowStep step;
    switch (state) {
        case ShopState::SlidingIn:
            if (stateFrames > SlideInFrames()) SetState(stateAfterSlideIn);
            break;
        case ShopState::SlidingOut:
            if (stateFrames > SlideOutFrames()) return Step(WindowStep::Next::Closed);
            break;
        case ShopState::Browsing:
            step = Browse();
            break;
        case ShopState::Confirming:
            Confirm();
            break;
        default:
            break;
    }
    // Each new greeting is one of three, drawn once and kept while it shows.
    if (line == kLineGreeting) line = kLineWelcome + town_.random.Next() % 3;
    ++stateFrames;
    return step;
}

WindowStep ShopWindow::Browse() {
    // At frame 400 the talk line is dropped and a new greeting falls due. Rewinding stateFrames
    // gives that one its full time as well.
    if (stateFrames > 399) {
        stateFrames = 0;
        line = -1;
    }
    if (line == -1) line = kLineGreeting;
    if (Pressed(Button::Down)) {
        PlaySe(kSeCursor);
        root_.CursorNext();
    }
    if (Pressed(Button::Up)) {
        PlaySe(kSeCursor);
        root_.CursorPrev();
    }
    if (Pressed(Button::Performance)) {
        // Must come before the price check. With 300 stars showing and 200 pending, only 100 are
        // left to spend, and an item at 150 has to be refused.
        Settle();
        PlaySe(kSeCursor);
        // A negative cursor means no row is selected, and it would index outside the list.
        if (root_.cursor < 0) return {};
        const MenuItem* item = root_.children[static_cast<std::size_t>(root_.cursor)];
        if (item == &exitItem_) return Leave();
        // The question opens on NO, so a hasty second press declines instead of buying.
        yes = false;
        // A count equal to the price is enough.
        if (town_.profile.stars < item->valueA) {
            line = kLineShort;
        } else {
            line = kLineAsk;
            SetState(ShopState::Confirming);
        }
    } else if (Pressed(Button::StarCollection)) {
        PlaySe(kSeBack);
        return Leave();
    }
    return {};
}

void ShopWindow::Confirm() {
    // Both keys in one frame flip the answer once. The flip comes before the confirm, which then
    // takes the answer as it now stands.
    if (Pressed(Button::Up) || Pressed(Button::Down)) {
        PlaySe(kSeCursor);
        yes = !yes;
    }
    if (!Pressed(Button::Performance)) return;
    if (!yes) {
        PlaySe(kSeBack);
        line = kLineGreeting;
        SetState(ShopState::Browsing);
        return;
    }
    PlaySe(kSeConfirm);
    MenuItem* item = root_.children[static_cast<std::size_t>(root_.cursor)];
    if (item == &notePowerItem_) {
        town_.profile.noteStatus.AddNotePower(1);
    } else {
        InstrumentSet& instruments = town_.instruments;
        // Rows leave out owned instruments, so the cursor does not give an instrument's index in
        // the set; it is found by comparing pointers. Without a match the method returns before
        // anything is granted or charged.
        int index = -1;
        for (int i = 0; i < static_cast<int>(instruments.instruments.size()); ++i)
            if (instruments.instruments[static_cast<std::size_t>(i)].get() == item) index = i;
        if (index < 0) {
            town_.errors.SetError(Marked("Error992:何かヘンだ・・エラーだ・・・"));
            return;
        }
        instruments.owned.push_back(index);
    }
    // Nothing is taken from the profile yet: Drain starts on it in the next Update. Browse has
    // already settled any earlier debt before the question opened.
    pending += item->valueA;
    line = kLineThanks;
    BuildList();
    SetState(ShopState::Browsing);
}

// Leaving has two stages: the MenuList step goes out now, and Closed follows from Update when the
// slide is over. The debt keeps draining in between.
WindowStep ShopWindow::Leave() {
    SetState(ShopState::SlidingOut);
    return Step(WindowStep::Next::MenuList);
}

std::string ShopWindow::GetLine() const {
    if (line >= 0 && line < kLineCount) return town_.texts.Tr(kTalk[line]);
    return {};
}

void ShopWindow::Draw(int /*level*/) {
    const float slideIn = static_cast<float>(SlideInFrames()), slideOut = static_cast<float>(SlideOutFrames());
    const float f = static_cast<float>(stateFrames);
    // The merchant keeps the cell he was last drawn with while he comes and goes.
    if (state == ShopState::SlidingIn) {
        DrawPortrait(kPortraitX, kPortraitY / slideIn * f, portrait.cell,
                     WithAlpha(static_cast<int>(255 / slideIn * f), 0xFFFFFF));
    } else if (state == ShopState::SlidingOut) {
        int alpha = static_cast<int>(255 - 255 / slideOut * f);
        // Update tests the frame count before raising it, so a draw can see one frame past the
        // slide. With a slide of 30 frames, frame 31 would give about -8.
        if (alpha < 0) alpha = 0;
        // Moves right while fading, from 716.8 to 716.8 + 307.2 = 1024.
        DrawPortrait(kPortraitX + 307.2f / slideOut * f, kPortraitY, portrait.cell, WithAlpha(alpha, 0xFFFFFF));
    } else if (state == ShopState::Browsing || state == ShopState::Confirming) {
        DrawTalk();
        // The cell changes every 40 frames: 0 to 39 show cell 0, 40 to 79 show cell 1.
        DrawPortrait(kPortraitX, kPortraitY, (stateFrames / 40) % 2, 0xFFFFFFFFu);
        DrawGoods();
        if (state == ShopState::Confirming) DrawQuestion();
    }
}

void ShopWindow::DrawGoods() const {
    Fill(400, 200, 600, 380, 0x50000000u);
    const int p = HighlightPulse(stateFrames);
    int y = 220;
    for (std::size_t i = 0; i < root_.children.size(); ++i, y += 25) {
        const MenuItem* item = root_.children[i];
        if (static_cast<int>(i) == root_.cursor) {
            Fill(404, y - 12, 604, y + 15, WithAlpha(0x40 + p, 0x6464FF));
            item->DrawTip(606, y - 12, town_.painter, town_.font, town_.texts);
        }
        town_.bitmapText.DrawText(town_.texts.Tr(item->name.c_str()), {415, static_cast<float>(y)}, 0xFFFFFFFFu, 12, 0);
        if (i + 1 < root_.children.size()) {
            char price[32];
            FormatForScreen(price, sizeof price, town_.texts.Tr(Marked("星 %dコ")), item->valueA);
            Text(price, 525, y, 0xFFFFFFFFu);
        }
    }
}

std::string ShopWindow::Question(const Texts& texts, const std::string& item, int price) {
    char question[256];
    FormatForScreen(question, sizeof question, texts.Tr(Marked("\n%s 星%dコ\n\n交換しますか？")), item.c_str(), price);
    return question;
}

void ShopWindow::DrawQuestion() const {
    if (root_.cursor < 0) return;
    const MenuItem* item = root_.children[static_cast<std::size_t>(root_.cursor)];
    Fill(400, 230, 624, 350, 0xB4FFFFFFu);
    // The top of the highlight, 12 lower for NO. The answers below are placed by their leading
    // line breaks, five for YES and six for NO, so moving one means changing both.
    const int t = yes ? 294 : 306;
    Fill(411, t, 596, t + 13, WithAlpha(0x40 + HighlightPulse(stateFrames), 0x00FFB4));
    Text(Question(town_.texts, item->name, item->valueA), 405, 235, 0xFF000000u);
    Text("\n\n\n\n\n           ＹＥＳ", 405, 235, yes ? 0xFF0000FFu : 0xFF000000u);
    Text("\n\n\n\n\n\n            ＮＯ", 405, 235, yes ? 0xFF000000u : 0xFF0000FFu);
}

HubWindowView ShopWindow::View() const {
    HubWindowView view = HubWindow::View();
    view.window = "shop";
    for (const MenuItem* item : root_.children) view.list.push_back(item->name);
    view.cursor = root_.cursor;
    // Set only while the question is open: 1 is YES, 0 is NO.
    if (state == ShopState::Confirming) view.choice = yes ? 1 : 0;
    return view;
}
