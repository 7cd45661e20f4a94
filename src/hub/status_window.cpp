/*
 * Lets the player choose an instrument and divide note power between the strength and the number
 * of notes. Choose applies presses straight to the shared instrument set and note status, so a
 * change counts at once and leaving neither confirms nor undoes it. Describe builds the row texts
 * from that state on each call, for both DrawRows and View, which keeps the screen and the
 * reported list in step. Update calls Choose only in the Choosing state, so presses change nothing
 * during the slides.
 */
#include "hub/status_window.h"

#include <cstdio>
#include <string>

#include "app/sound_ids.h"
#include "lang/texts.h"
#include "progress/instrument_set.h"
#include "progress/player_profile.h"

namespace {

// Like kHelp, this has an entry for each row above OK! and none for OK! itself, so it may be
// indexed by row only while row is below kOkRow.
constexpr int kRowTop[3] = {410, 430, 450};
constexpr const char* kRowLabels[4] = {Marked("楽器　　　　　："), Marked("音符の強さ　　："), Marked("音符数　　　　："), Marked("残ってる音の力：")};
constexpr const char* kHelp[3] = {
    Marked("持っている楽器から、\n使う楽器を選びます。\n← → : 選択"),
    Marked("音符の強さを設定します。\n← : 減らす\n→ : 増やす"),
    Marked("音符の数を設定します。\n← : 減らす\n→ : 増やす"),
};

struct RowTexts {
    std::string values[4];
    std::string extras[2];
};

RowTexts Describe(const TownContext& town) {
    InstrumentEntry& instrument = town.instruments.Selected();
    const NoteStatus& notes = town.profile.noteStatus;
    RowTexts t;
    char buffer[64];
    t.values[0] = instrument.name;
    // The power a row uses, beside what it gives.
    const char* uses = town.texts.Tr(Marked("%d      use power:%d"));
    // A step of strength takes 5 power and a step of count takes 3; the division drops the
    // remainder. Size power 12 shows as 2, and so does count power 7. A translated format must
    // keep both numbers, with the step first.
    std::snprintf(buffer, sizeof buffer, uses, notes.sizePower / 5, notes.sizePower);
    t.values[1] = buffer;
    std::snprintf(buffer, sizeof buffer, uses, notes.countPower / 3, notes.countPower);
    t.values[2] = buffer;
    std::snprintf(buffer, sizeof buffer, "%d", notes.Remaining());
    t.values[3] = buffer;
    const int bonuses[2] = {instrument.sizeBonus, instrument.countBonus};
    for (int i = 0; i < 2; ++i) {
        // Without a bonus the extra text stays empty, so nothing shows beside that row.
        if (bonuses[i] == 0) continue;
        std::snprintf(buffer, sizeof buffer, "%c %d", bonuses[i] >= 1 ? '+' : '-', bonuses[i]);
        t.extras[i] = buffer;
    }
    return t;
}

}  // namespace

StatusWindow::StatusWindow(const TownContext& town) : StatefulHubWindow(town, "O_2", StatusState::Choosing) {}

WindowStep StatusWindow::Update(const Presses& scene) {
    FeedPresses(scene);
    WindowStep step;
    if (state == StatusState::SlidingIn) {
        if (stateFrames > SlideInFrames()) SetState(stateAfterSlideIn);
    } else if (state == StatusState::SlidingOut) {
        if (stateFrames > SlideOutFrames()) return Step(WindowStep::Next::Closed);
    } else if (state == StatusState::Choosing) {
        step = Choose();
    }
    ++stateFrames;
    return step;
}

WindowStep StatusWindow::Choose() {
    InstrumentSet& instruments = town_.instruments;
    NoteStatus& notes = town_.profile.noteStatus;
    if (Pressed(Button::Up)) {
        PlaySe(kSeCursor);
        // The rows form a ring: Up from the first goes to OK!, and Down from OK! goes back to the
        // first.
        row = row == 0 ? kOkRow : row - 1;
    }
    if (Pressed(Button::Down)) {
        PlaySe(kSeCursor);
        row = row == kOkRow ? 0 : row + 1;
    }
    if (Pressed(Button::Left)) {
        PlaySe(kSeBack);
        if (row == kInstrumentRow) instruments.SelectPrev();
        else if (row == kSizeRow) notes.AdjustSize(-1);
        else if (row == kCountRow) notes.AdjustCount(-1);
    }
    // Raising strength or count needs power left over: with Remaining() at 0 the press is silent
    // and changes nothing. Changing the instrument has no such condition.
    if (Pressed(Button::Right)) {
        if (row == kInstrumentRow) {
            PlaySe(kSeConfirm);
            instruments.SelectNext();
        } else if ((row == kSizeRow || row == kCountRow) && notes.Remaining() > 0) {
            PlaySe(kSeConfirm);
            if (row == kSizeRow) notes.AdjustSize(+1);
            else notes.AdjustCount(+1);
        }
    }
    // Back and OK! in one frame both sound; the window leaves once.
    WindowStep step;
    if (Pressed(Button::StarCollection)) {
        PlaySe(kSeBack);
        step = Leave();
    }
    // These buttons leave only from the OK! row, while the back button above leaves from any row.
    if ((Pressed(Button::Performance) || Pressed(Button::Ok)) && row == kOkRow) {
        PlaySe(kSeConfirm);
        step = Leave();
    }
    return step;
}

// The menu list is asked for at once, while this window still has its slide to run; Update returns
// Closed after it.
WindowStep StatusWindow::Leave() {
    SetState(StatusState::SlidingOut);
    return Step(WindowStep::Next::MenuList);
}

void StatusWindow::Draw(int /*level*/) {
    constexpr platform::Argb kPanel = 0x78FFB4u;
    if (state == StatusState::SlidingIn) {
        // Fades in at 128 / 30 a frame: frame 15 gives 64 and frame 30 gives 128, the 0x80 of the
        // steady panel.
        const int alpha = static_cast<int>(128.0f / 30 * static_cast<float>(stateFrames));
        Fill(400, 400, 700, 500, (static_cast<platform::Argb>(alpha & 0xFF) << 24) | kPanel);
    } else if (state == StatusState::SlidingOut) {
        int alpha = static_cast<int>(128 - 128.0f / 30 * static_cast<float>(stateFrames));
        // Frame 31 would give -4, which the cast and shift below would turn into alpha 0xFC, a
        // nearly opaque flash at the end of the fade.
        if (alpha < 0) alpha = 0;
        Fill(400, 400, 700, 500, (static_cast<platform::Argb>(alpha) << 24) | kPanel);
    } else if (state == StatusState::Choosing) {
        // The rows come first, so the half-transparent panel tints the texts and the highlight
        // under it.
        DrawRows();
        Fill(400, 400, 700, 500, 0x80000000u | kPanel);
    } else {
        Fill(400, 400, 700, 500, 0x80000000u | kPanel);
    }
}

void StatusWindow::DrawRows() const {
    const RowTexts t = Describe(town_);
    const int remaining = town_.profile.noteStatus.Remaining();
    for (int i = 0; i < 3; ++i) {
        Text(town_.texts.Tr(kRowLabels[i]), 410, kRowTop[i], 0xFFFFFFFFu);
        Text(t.values[i], 530, kRowTop[i], 0xFF0AFFFFu);
        // The extras start at the strength row, hence i - 1; the instrument row has none.
        if (i > 0) Text(t.extras[i - 1], 550, kRowTop[i], 0xFFFFFF0Au);
    }
    Text(town_.texts.Tr(kRowLabels[3]), 410, 480, 0xFFFFFFFFu);
    // The number changes colour at 0, the point where Right stops raising strength and count.
    Text(t.values[3], 530, 480, remaining == 0 ? 0xFFFF9600u : 0xFF0AFFFFu);
    Text("OK!", 530, 520, 0xFF0AFFFFu);

    if (row < kOkRow) {
        const int y = kRowTop[row];
        // A pulse of 32 frames: v climbs by 8 a frame, alpha peaks at 128 on frame 16, then falls
        // as 256 - v to 8 on frame 31.
        const int v = 8 * (stateFrames % 32);
        const int alpha = v < 128 ? v : 256 - v;
        Fill(520, y - 5, 720, y + 15, (static_cast<platform::Argb>(alpha & 0xFF) << 24) | 0xFFFF00u);
        Fill(725, y - 5, 885, y + 35, 0xFF000000u);
        Text(town_.texts.Tr(kHelp[row]), 726, y - 4, 0xFFFFFFFFu);
    } else {
        const int c = stateFrames % 32;
        // The same pulse as for the other rows: 8 * c is a multiple of 8, so testing against 121
        // splits the values just as 128 does.
        const int alpha = 8 * c < 121 ? 8 * c : 256 - 8 * c;
        Fill(520, 510, 558, 540, (static_cast<platform::Argb>(alpha & 0xFF) << 24) | 0x64FF64u);
    }
}

HubWindowView StatusWindow::View() const {
    HubWindowView view = HubWindow::View();
    view.window = "status";
    const RowTexts t = Describe(town_);
    // Only rows the cursor can reach are listed, in screen order with OK! last, so that row can
    // serve as the index. The remaining power is therefore left out.
    for (int i = 0; i < 3; ++i) view.list.push_back(town_.texts.Tr(kRowLabels[i]) + t.values[i]);
    view.list.push_back("OK!");
    view.cursor = row;
    return view;
}
