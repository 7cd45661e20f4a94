/*
 * Decides which buttons are held in the next frame by looking at the game as it stands. Each call
 * first compares the current scene with what was remembered from the call before, which yields the
 * counts of clears, downs and stars and shows whether the run has ended or stalled. Then the stage
 * pilot, the town planner or a plain tapping of OK supplies the buttons, and these become key
 * codes. Calls are meant to come once per frame with a rising frame number, since phase changes
 * and stall times are measured between them.
 */
#include "autoplayer.h"

#include <utility>

#include "app/game_app.h"
#include "hub/hub_description.h"
#include "hub/hub_scene.h"
#include "progress/instrument_set.h"
#include "progress/picture_book_set.h"
#include "progress/player_profile.h"
#include "scenes/ending_scene.h"
#include "scenes/scene.h"
#include "stage/stage_scene.h"
#include "stage/stage_view.h"

namespace {

constexpr int kSavesEvery = 3;  // stages between saves

TownProgress ReadProgress(const GameApp& app) {
    TownProgress p;
    p.introPending = app.session.introPending;
    // A negative slot is handed on as slot 0, so the planner never sees a negative one.
    p.saveSlot = app.session.saveSlot < 0 ? 0 : app.session.saveSlot;
    if (app.profile) {
        p.stars = app.profile->stars;
        p.notePower = app.profile->noteStatus.notePower;
        p.sizePower = app.profile->noteStatus.sizePower;
        p.countPower = app.profile->noteStatus.countPower;
    }
    if (app.instruments) {
        p.owned = app.instruments->owned;
        p.selected = app.instruments->selected;
    }
    // Prices and repair flags are added in step, so the same index means the same book in both
    // lists. Both stay empty without picture books.
    if (app.pictureBooks) {
        for (int i = 0; i < app.pictureBooks->Count(); ++i) {
            p.bookPrices.push_back(app.pictureBooks->Price(i));
            p.repaired.push_back(app.pictureBooks->IsRepaired(i));
        }
    }
    return p;
}

FrameInput ToInput(const PilotButtons& b) {
    FrameInput in;
    const std::pair<bool, int> keys[] = {{b.up, 0xC8},      {b.down, 0xD0},    {b.left, 0xCB}, {b.right, 0xCD},
                                         {b.perform, 0x2C}, {b.collect, 0x2D}, {b.ok, 0x1C}};
    for (const auto& [held, key] : keys)
        if (held) in.keys.push_back(key);
    return in;
}

}  // namespace

Autoplayer::Autoplayer(int startArea, int highestArea, int stallFrames)
    : startArea_(startArea), highestArea_(highestArea), stallFrames_(stallFrames) {}

// Walks up from area 1, keeps the last area that is not failing too often and stops at the first
// one never cleared. With area 1 cleared and one down in area 2, the answer is 2; after a second
// down there it falls back to 1. Area 1 is also the answer when no area qualifies. The count
// arrays have seven entries, so highestArea_ may be 6 at most.
int Autoplayer::ChooseArea() const {
    constexpr int kPatience = 2;  // downs more than clears before falling back to an easier area
    int chosen = 1;
    for (int area = 1; area <= highestArea_; ++area) {
        if (areaDowns_[area] - areaClears_[area] < kPatience) chosen = area;
        if (areaClears_[area] == 0) break;
    }
    return chosen;
}

std::string Autoplayer::ScreenName(const GameApp& app) const {
    const Scene* scene = app.CurrentScene();
    if (!scene) return "no screen";
    std::string name = scene->KindName();
    if (const auto* stage = dynamic_cast<const StageScene*>(scene))
        name += " of area " + std::to_string(stage->Area());
    if (const auto* hub = dynamic_cast<const HubScene*>(scene)) {
        const HubWindowView view = DescribeHub(*hub);
        // An empty window name is reported as "none".
        name += std::string(", window ") + (*view.window ? view.window : "none") + " in state " +
                std::to_string(view.windowState);
    }
    return name + ", phase " + std::to_string(scene->PhaseNumber());
}

// What changes when the game moves on: screens, windows, talk, cursors, kills, counts.
std::string Autoplayer::Progress(const GameApp& app) const {
    const Scene* scene = app.CurrentScene();
    if (!scene) return {};
    std::string s = std::string(scene->KindName()) + ":" + std::to_string(scene->PhaseNumber());
    if (const auto* hub = dynamic_cast<const HubScene*>(scene)) {
        const HubWindowView v = DescribeHub(*hub);
        s += std::string(":") + v.window + ":" + std::to_string(v.windowState) + ":" + v.talk + ":" +
             std::to_string(v.cursor) + ":" + std::to_string(v.choice) + ":" + std::to_string(v.list.size());
    } else if (const auto* stage = dynamic_cast<const StageScene*>(scene)) {
        s += ":" + std::to_string(stage->enemyField.killCount) + ":" + std::to_string(stage->starField.chargeStars);
    } else if (const auto* ending = dynamic_cast<const EndingScene*>(scene)) {
        s += ":" + std::to_string(DescribeEnding(*ending).endingLine);
    }
    // Stars and note power are part of the text, so earning or spending counts as progress even
    // while the scene and its phase stay the same.
    if (app.profile) s += ":" + std::to_string(app.profile->stars) + ":" + std::to_string(app.profile->noteStatus.notePower);
    return s;
}

void Autoplayer::Watch(const GameApp& app, int frame) {
    const Scene* scene = app.CurrentScene();
    const std::string kind = scene ? scene->KindName() : "";
    if (app.profile) {
        // The first reading only sets the mark, as lastStars_ starts at -1. Later only rises are
        // added: 100, 60, 90 adds 30, because spending lowers the mark.
        if (lastStars_ >= 0 && app.profile->stars > lastStars_) starsEarned += app.profile->stars - lastStars_;
        lastStars_ = app.profile->stars;
    }
    if (const auto* stage = dynamic_cast<const StageScene*>(scene)) {
        if (kind != lastScene_) {
            seenStage_ = true;
            stageArea_ = stage->Area();
            ++stagesPlayed_;
        }
        // A phase lasts many frames, so clears and downs are counted only on the frame where it is
        // first seen.
        const bool changed = stage->phase != lastStagePhase_;
        if (changed && stage->phase == StagePhase::ClearText) {
            ++clears;
            ++areaClears_[stageArea_];
        }
        if (changed && stage->phase == StagePhase::Down) {
            ++downs;
            ++areaDowns_[stageArea_];
        }
        lastStagePhase_ = stage->phase;
    } else {
        // Forgetting the phase off a stage makes the first phase of the next stage count as a
        // change, even if it equals the last one seen.
        lastStagePhase_.reset();
    }
    if (kind == "hub" && lastScene_ != "hub") {
        // A run of a single area ends at the first arrival in town after a stage; a town shown
        // before any stage does not end it.
        if (startArea_ > 0 && seenStage_) finished_ = true;
        // Saves are asked for after 3, 6, 9 stages and so on. The test for more than zero is
        // needed because 0 % 3 is also 0.
        town_.NewVisit(ChooseArea(), stagesPlayed_ > 0 && stagesPlayed_ % kSavesEvery == 0);
    }
    if (kind != lastScene_) sceneSince_ = frame;
    if (kind == "ending") seenEnding_ = true;
    if (kind == "title" && seenEnding_) finished_ = true;
    // Must come after the comparisons above, which need the previous scene's name to notice an
    // arrival.
    lastScene_ = kind;

    // Windows that keep changing without ever leaving the town are no progress either.
    const bool townLoops = kind == "hub" && frame - sceneSince_ >= stallFrames_;
    const std::string progress = Progress(app);
    // A town stay that is too long fails this test even when the text has changed, and so reaches
    // the stall branch. Elsewhere the limit runs from the last change: with 6000 frames and a
    // change at frame 1000, the run stalls at 7000.
    if (progress != lastProgress_ && !townLoops) {
        lastProgress_ = progress;
        progressFrame_ = frame;
    } else if ((townLoops || frame - progressFrame_ >= stallFrames_) && !finished_) {
        stalled_ = true;
        stallScreen_ = ScreenName(app);
    }
}

PilotButtons Autoplayer::Decide(const GameApp& app) {
    const Scene* scene = app.CurrentScene();
    if (!scene) return {};
    if (const auto* stage = dynamic_cast<const StageScene*>(scene)) return pilot_.Next(ViewStage(*stage));
    if (const auto* hub = dynamic_cast<const HubScene*>(scene)) return town_.Next(DescribeHub(*hub), ReadProgress(app));
    // Outside stages and the town, OK is held only if it was up on the previous such call. On the
    // title this gives down, up, down, so the game sees separate presses instead of one long one.
    PilotButtons b;
    if (const auto* ending = dynamic_cast<const EndingScene*>(scene)) {
        // The staff roll plays to "THE END"; only then is OK pressed.
        b.ok = ending->phase == EndingPhase::TheEnd && !lastConfirm_.ok;
    } else {
        // The title: OK skips the logo and, pressed again, starts the game.
        b.ok = !lastConfirm_.ok;
    }
    lastConfirm_ = b;
    return b;
}

FrameInput Autoplayer::Next(const GameApp& app, int frame) {
    Watch(app, frame);
    // Watch has to run first, since it may end the run on this very frame; from then on no button
    // is held.
    if (finished_ || stalled_) return {};
    return ToInput(Decide(app));
}

std::string Autoplayer::Report(int frame) const {
    const std::string figures = "frames " + std::to_string(frame) + ", clears " + std::to_string(clears) +
                                ", downs " + std::to_string(downs) + ", stars earned " + std::to_string(starsEarned);
    if (stalled_)
        return "autoplay: stalled on the " + stallScreen_ + ": no progress for " + std::to_string(stallFrames_) +
               " frames (" + figures + ")";
    if (finished_) return "autoplay: finished (" + figures + ")";
    // Reached when the caller stops the run itself, for example at a frame limit.
    return "autoplay: stopped before the end, on frame " + std::to_string(frame) + " (" + figures + ")";
}
