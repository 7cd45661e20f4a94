/*
 * Lets the player pick a slot, answer a question, and write the progress there or read it back.
 * The constructor caches what the slots hold; Update turns a frame's presses into a slot change, a
 * question or a file operation, and answers through its outcome and the talk line. Drawing and the
 * label queries read that cache, the two prompt flags and the session's saveSlot, so they need no
 * file access. The paths that close the question clear yes together with prompt, so the next
 * question opens on NO.
 */
#include "hub/save_load_screen.h"

#include <cstdio>
#include <ctime>

#include "app/load_failure_report.h"
#include "app/sound_ids.h"
#include "gfx/rect_painter.h"
#include "gfx/text_font.h"
#include "hub/guide_lines.h"
#include "lang/screen_format.h"
#include "lang/texts.h"
#include "progress/save_file.h"
#include "scenes/play_session.h"
#include "scenes/sound_cues.h"

namespace {

const char* const kSlotLabels[3] = {Marked("ファイル 1"), Marked("ファイル 2"), Marked("ファイル 3")};
// Dark enough to read 3 : 1 on the lavender panel over any picture; the rules' grey read
// 1.2 : 1. Its "(empty)" tells it from a slot that holds a save.
constexpr platform::Argb kEmptySlotColour = 0xFF2E2E38u;
// The slots' panel: wide enough for each slot's details beside its label.
constexpr int kSlotsLeft = 300;
// Measured from the panel's left edge: 300 + 90 puts the details at x 390, while the labels start
// at 305.
constexpr int kDetailsOffset = 90;

}  // namespace

SaveLoadScreen::SaveLoadScreen(const TownContext& town) : town_(town) {
    for (int slot = 0; slot < kSaveSlots; ++slot) LookAt(slot);
}

// A summary is asked for only when the file exists. A slot that exists without a summary therefore
// means an unreadable file, and SlotDetails relies on that difference.
void SaveLoadScreen::LookAt(int slot) {
    const SaveSlots saves = town_.events.Saves();
    slotExists[slot] = saves.Exists(slot);
    summaries_[slot] = slotExists[slot] ? saves.Summary(slot) : std::nullopt;
}

std::string SaveLoadScreen::SlotDetails(int slot) const {
    const Texts& texts = town_.texts;
    if (!slotExists[slot]) return texts.Tr(Marked("（空き）"));
    if (!summaries_[slot]) return texts.Tr(Marked("（読み込めないファイル）"));
    const SlotSummary& s = *summaries_[slot];
    char when[32] = "";
    // The time stays an empty string when the save carries none or localtime cannot convert it;
    // the stars and books still show.
    if (s.savedAt) {
        const std::time_t t = static_cast<std::time_t>(*s.savedAt);
        if (const std::tm* local = std::localtime(&t)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", local);
    }
    char text[128];
    FormatForScreen(text, sizeof text, texts.Tr(Marked("星 %d　絵本 %d/%d　%s")), static_cast<int>(s.stars), s.booksRepaired,
                  kSaveBookCount, when);
    return text;
}

SaveLoadScreen::Outcome SaveLoadScreen::Update(Mode mode, const PressTracker& presses, int& line) {
    SoundCues& sounds = town_.sounds;
    // Kept in a local so that a confirm in the same frame as Up or Down acts on the slot just
    // chosen.
    int slot = town_.play.saveSlot;
    if (presses.Pressed(Button::Up)) {
        sounds.PlaySe(kSeCursor);
        if (prompt) yes = !yes;
        else town_.events.SlotChosen(slot = slot <= 0 ? 2 : slot - 1);
        line = -1;
    }
    if (presses.Pressed(Button::Down)) {
        sounds.PlaySe(kSeCursor);
        if (prompt) yes = !yes;
        else town_.events.SlotChosen(slot = slot >= 2 ? 0 : slot + 1);
        line = -1;
    }
    Outcome outcome = Outcome::Stay;
    if (presses.Pressed(Button::Performance)) {
        line = -1;
        if (!prompt) {
            sounds.PlaySe(kSeCursor);
            // Saving may go to an empty slot, but loading needs a file. Exists is asked afresh
            // here, since slotExists may be older than the file.
            if (mode == Mode::Save || town_.events.Saves().Exists(slot)) prompt = true;
            else line = kGuideNoFile;
        } else if (yes) {
            sounds.PlaySe(kSeConfirm);
            if (mode == Mode::Save) {
                const SaveSlots saves = town_.events.Saves();
                const platform::FileWrite write = saves.Write(slot, town_.profile, town_.instruments, town_.books);
                if (write.ok) slotExists[slot] = true;
                else std::fprintf(stderr, "%s\n", CannotWriteMessage(saves.Path(slot), write.reason, saves.Exists(slot)).c_str());
                // Looked at after a failed write too, so the list shows what the slot holds now.
                LookAt(slot);
                line = write.ok ? kGuideSaved : kGuideFailed;
            } else {
                const SaveSlots saves = town_.events.Saves();
                const SaveRead read = saves.Read(slot, town_.profile, town_.instruments, town_.books);
                // Only this result ends in Outcome::Loaded. After a failure the screen stays open,
                // with the reason on stderr and the guide's line for the player.
                if (read == SaveRead::Loaded) {
                    line = kGuideLoaded;
                    outcome = Outcome::Loaded;
                } else {
                    line = kGuideFailed;
                    std::fprintf(stderr, "%s\n", CannotLoadMessage(saves.Path(slot), SaveReadReason(read)).c_str());
                }
            }
            prompt = false;
            yes = false;
        } else {
            if (mode == Mode::Load) sounds.PlaySe(kSeBack);
            prompt = false;
            yes = false;
        }
    }
    if (presses.Pressed(Button::StarCollection)) {
        sounds.PlaySe(kSeBack);
        // Back goes one step at a time: an open question returns to the slots, and a further press
        // leaves.
        if (prompt) {
            prompt = false;
            yes = false;
        } else {
            yes = false;
            outcome = Outcome::Back;
        }
    }
    return outcome;
}

void SaveLoadScreen::Draw(Mode mode) const {
    RectPainter& painter = town_.painter;
    TextFont& font = town_.font;
    const int h = font.height;
    // The right edge is 1024 - left, so either panel is centred on x 512: 300 to 724 for the
    // slots, 400 to 624 for the question.
    const int left = prompt ? 400 : kSlotsLeft;
    const int row = prompt ? (yes ? 3 : 4) : town_.play.saveSlot;
    if (Succeeded(painter.Begin())) {
        painter.FillRect(left, 230, 1024 - left, 350, 0xB4B4B4FFu);
        painter.FillRect(left + 5, 235 + h * row, 1019 - left, 235 + h * row + h, 0xB4B4B400u);
        painter.End();
    }
    // The text goes over the rectangles. If the painter fails, the text is still drawn without
    // them.
    if (Failed(font.Begin())) return;
    if (prompt) {
        char text[160];
        FormatForScreen(text, sizeof text,
                        town_.texts.Tr(mode == Mode::Save ? Marked("ファイル %dに保存します。\nよろしいですか？\n\nはい\nいいえ")
                                                          : Marked("ファイル %dから読み込みます。\nよろしいですか？\n\nはい\nいいえ")),
                        town_.play.saveSlot + 1);
        font.DrawText(text, platform::RectI{left + 5, 235, 1024, 768}, 0xFFB43200u);
    } else {
        for (int slot = 0; slot < kSaveSlots; ++slot) {
            const platform::Argb colour = slotExists[slot] ? 0xFF000000u : kEmptySlotColour;
            const int top = 235 + h * slot;
            font.DrawText(town_.texts.Tr(kSlotLabels[slot]), platform::RectI{left + 5, top, 1024, 768}, colour);
            font.DrawText(SlotDetails(slot).c_str(), platform::RectI{left + kDetailsOffset, top, 1024, 768}, colour);
        }
    }
    font.End();
}

std::vector<std::string> SaveLoadScreen::Labels() const {
    const Texts& texts = town_.texts;
    if (prompt) return {texts.Tr(Marked("はい")), texts.Tr(Marked("いいえ"))};
    return {texts.Tr(kSlotLabels[0]), texts.Tr(kSlotLabels[1]), texts.Tr(kSlotLabels[2])};
}

// An index into Labels(), where the yes answer comes first: yes gives 0 and no gives 1.
int SaveLoadScreen::Highlighted() const {
    if (prompt) return yes ? 0 : 1;
    return town_.play.saveSlot;
}
