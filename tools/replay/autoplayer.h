#pragma once
#include <optional>
#include <string>

#include "replay_script.h"
#include "stage/stage_phase.h"
#include "stage_pilot.h"
#include "town_planner.h"

class GameApp;

// Plays the game as a player would: it looks at what the screen shows (through the describe
// functions beside the scenes) and answers with the buttons to hold in the next frame. It never
// changes the game. Deterministic: the same game and seed give the same play.
class Autoplayer {
public:
    // startArea 0 plays from the title to the end; 1..6 plays that area until the town is back.
    // highestArea limits the areas chosen in the town; stallFrames frames without any visible
    // progress end the run as stalled.
    Autoplayer(int startArea, int highestArea, int stallFrames = kStallFrames);

    FrameInput Next(const GameApp& app, int frame);

    bool Finished() const { return finished_; }
    bool Stalled() const { return stalled_; }
    // Why the run ended, or a summary of it.
    std::string Report(int frame) const;

    int clears = 0;
    int downs = 0;
    long long starsEarned = 0;

    static constexpr int kStallFrames = 6000;

private:
    PilotButtons Decide(const GameApp& app);
    // Every area up to the first one not yet cleared, unless it keeps failing there.
    int ChooseArea() const;
    void Watch(const GameApp& app, int frame);
    std::string Progress(const GameApp& app) const;
    std::string ScreenName(const GameApp& app) const;

    int startArea_;
    int highestArea_;
    int stallFrames_;
    StagePilot pilot_;
    TownPlanner town_;
    PilotButtons lastConfirm_;  // the title's and the ending's OK, pressed afresh each time
    std::string lastScene_;
    int sceneSince_ = 0;  // frame the screen on show was entered
    std::optional<StagePhase> lastStagePhase_;  // none off a stage
    int stageArea_ = 0;
    int areaClears_[7] = {};
    int areaDowns_[7] = {};
    int stagesPlayed_ = 0;
    bool seenEnding_ = false;
    bool seenStage_ = false;
    int lastStars_ = -1;
    std::string lastProgress_;
    int progressFrame_ = 0;
    bool finished_ = false;
    bool stalled_ = false;
    std::string stallScreen_;
};
