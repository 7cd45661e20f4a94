/*
 * Drives the town's character windows and decides where the scene leads. The constructor picks the
 * first window and the scene code to leave with; each update hands the window the frame's presses
 * and acts on the step it returns. A step that names a successor comes while the old window still
 * has its slide-out ahead, so the new one waits in successor_ until Closed arrives. Closed with no
 * successor starts the fade-out, and nextCode and stageNumber, set earlier, tell where to go.
 */
#include "hub/hub_scene.h"

#include <cstdio>
#include <string>

#include "app/sound_ids.h"
#include "gfx/bitmap_text.h"
#include "gfx/error_sink.h"
#include "gfx/rect_painter.h"
#include "hub/main_menu_window.h"
#include "hub/painter_girl_window.h"
#include "hub/repair_window.h"
#include "hub/shop_window.h"
#include "hub/status_window.h"
#include "lang/texts.h"
#include "progress/instrument_set.h"
#include "progress/player_profile.h"
#include "scenes/play_session.h"
#include "scenes/sound_cues.h"
#include "lang/screen_format.h"

HubScene::HubScene(const SceneContext& context) : PhasedScene(context), town_(TownContextOf(context)) {
    // Stands unless the cleared game or a later step chooses another exit; Area keeps it and adds
    // the stage number.
    nextCode = SceneCode::ToStage;
    const char* backgroundName = "M_1";
    if (context.play.gameCleared) {
        backgroundName = "M_8";
        nextCode = SceneCode::ToEnding;
        window_ = std::make_unique<PainterGirlWindow>(town_);
    } else {
        window_ = std::make_unique<MainMenuWindow>(town_);
    }
    if (Failed(background.LoadSpp(PicturePath(backgroundName).c_str(), 0, 0, 0, 0, 0xFFFFFFFFu))) {
        context_.errors.SetError(Marked("エラー[100]:作成でエラーが発生しました。"));
        return;
    }
    backgroundSprite.SetPosition(512, 384);
    backgroundSprite.scrolling = false;
    // Without a ready window ok is not set here, and the tune does not start either.
    if (window_ && window_->IsReady()) {
        context_.sounds.PlayBgm(kBgmTown, true);
        ok = true;
    }
}

HubScene::~HubScene() = default;

// Leaves the scene by entering FadeOut, not by its return value, which is Stay on every path.
SceneCode HubScene::UpdateScene() {
    if (!window_) return SceneCode::Stay;
    const WindowStep step = window_->Update(presses_);
    switch (step.next) {
        case WindowStep::Next::Stay:
            break;
        case WindowStep::Next::Status:
        case WindowStep::Next::Shop:
        case WindowStep::Next::Repair:
        case WindowStep::Next::MenuList:
            successor_ = MakeWindow(step.next);
            break;
        case WindowStep::Next::Area:
            stageNumber = step.area;
            break;
        case WindowStep::Next::Ending:
            nextCode = SceneCode::ToEnding;
            break;
        case WindowStep::Next::Quit:
            nextCode = SceneCode::Quit;
            break;
        case WindowStep::Next::Closed:
            // The old window goes after its successor has left successor_: its destructor may
            // still act (the shop restores the town tune).
            if (successor_) {
                // The move empties successor_, so the next Closed starts the fade-out unless
                // another window has been named by then.
                window_ = std::move(successor_);
            } else if (phase != HubPhase::FadeOut) {
                // A window past its slide-out would report Closed again on a further update; the
                // phase test keeps the fade from restarting.
                EnterPhase(HubPhase::FadeOut);
            }
            break;
    }
    return SceneCode::Stay;
}

std::unique_ptr<HubWindow> HubScene::MakeWindow(WindowStep::Next next) {
    switch (next) {
        case WindowStep::Next::Status:
            return std::make_unique<StatusWindow>(town_);
        case WindowStep::Next::Shop:
            return std::make_unique<ShopWindow>(town_);
        case WindowStep::Next::Repair:
            return std::make_unique<RepairWindow>(town_);
        case WindowStep::Next::MenuList:
        default: {
            auto menu = std::make_unique<MainMenuWindow>(town_);
            // Read when the slide-in ends, so setting it after construction is in time; it
            // replaces the Greeting the constructor chose.
            menu->stateAfterSlideIn = MenuState::Browsing;
            return menu;
        }
    }
}

void HubScene::DrawScene(int level) {
    PlayerProfile& profile = context_.profile;
    // Multiplying by 0x010101 copies the level into red, green and blue: 0x80 gives 0xFF808080.
    const platform::Argb grey = 0xFF000000u + static_cast<platform::Argb>(level & 0xFF) * 0x010101u;
    if (Succeeded(sprite.Begin())) {
        // Cells 24 and 25 take turns, twenty frames each.
        profile.sheet.cell = 24 + (phaseFrames / 20) % 2;
        sprite.SetPosition(307.2f, 537.6f);
        sprite.scaleX = sprite.scaleY = 1.0f;
        sprite.rotation = 0.0f;
        sprite.Draw(profile.sheet, grey);
        sprite.End();
    }
    DrawNumbers(level);
    if (window_) window_->Draw(level);
}

void HubScene::DrawNumbers(int level) {
    RectPainter& painter = context_.painter;
    // At level 255 the tint is red 100, green 50 and blue 255. The panel's alpha stays at 0x80, so
    // at level 0 it is still a half-clear black.
    const auto red = static_cast<platform::Argb>(static_cast<int>(level * 0.39215687f));
    const auto green = static_cast<platform::Argb>(static_cast<int>(level * 0.19607843f));
    const auto blue = static_cast<platform::Argb>(level & 0xFF);
    if (Succeeded(painter.Begin())) {
        painter.FillRect(20, 115, 360, 245, 0x80000000u | (red << 16) | (green << 8) | blue);
        painter.End();
    }
    const PlayerProfile& profile = context_.profile;
    InstrumentEntry& instrument = context_.instruments.Selected();
    const NoteStatus& notes = profile.noteStatus;
    char lines[4][128];
    const Texts& texts = context_.texts;
    FormatForScreen(lines[0], sizeof lines[0], texts.Tr(Marked("Star count         = %d")), profile.stars);
    FormatForScreen(lines[1], sizeof lines[1], texts.Tr(Marked("Musical Instrument = %s")), instrument.name.c_str());
    // Shown in whole steps: a sizePower of 14 reads as 2, the remainder dropped.
    FormatForScreen(lines[2], sizeof lines[2], texts.Tr(Marked("Note Size          = %d")), notes.sizePower / 5);
    FormatForScreen(lines[3], sizeof lines[3], texts.Tr(Marked("Note Count         = %d")), notes.countPower / 3);
    std::string size = lines[2], count = lines[3];
    char bonus[32];
    if (instrument.sizeBonus > 0) {
        std::snprintf(bonus, sizeof bonus, " + %d", instrument.sizeBonus);
        size += bonus;
    }
    if (instrument.countBonus > 0) {
        std::snprintf(bonus, sizeof bonus, " + %d", instrument.countBonus);
        count += bonus;
    }
    const platform::Argb grey = 0xFF000000u + blue * 0x010101u;
    BitmapText& text = context_.bitmapText;
    // Rows are 32 apart; a fifth at 257 would fall below the panel's bottom edge at 245.
    text.DrawText(lines[0], {35, 129}, grey, 12, 0);
    text.DrawText(lines[1], {35, 161}, grey, 12, 0);
    text.DrawText(size.c_str(), {35, 193}, grey, 12, 0);
    text.DrawText(count.c_str(), {35, 225}, grey, 12, 0);
}
