#pragma once
#include <string>

#include "scenes/phased_scene.h"
#include "stage/area_table.h"
#include "stage/enemy_field.h"
#include "stage/item.h"
#include "stage/note_field.h"
#include "stage/out_gate.h"
#include "stage/poet.h"
#include "stage/stage_context.h"
#include "stage/stage_phase.h"
#include "stage/star_field.h"

// One area in play: the poet, its notes, the enemies, stars, items and the gate, from the
// fade-in through play to the clear or down result and back to the town.
class StageScene : public PhasedScene<StagePhase, StagePhase::Start> {
    // First, so that it stands before the parts it is lent to.
    StageContext stage_;

public:
    // How the area begins: from its first frame, or (for tests and the replay runner) as it
    // stands once twice the required kills are made: gate open, boss present, blue background.
    enum class Opening { Normal, BossPresent };

    // area is 1..6; anything else builds nothing and leaves the scene not ok.
    StageScene(const SceneContext& context, int area, Opening opening = Opening::Normal);

    // Ends the stage's creatures as the stage is left (see EnemyField::EndStage).
    SceneCode Update(const Presses& presses) override;
    SceneCode UpdateScene() override;
    void DrawScene(int level) override;
    void DrawBackground(platform::Argb colour) override;
    const char* KindName() const override { return "stage"; }
    HelpTopic Topic() const override;

    int Area() const { return area_; }
    const Poet& GetPoet() const { return poet; }
    Poet& GetPoet() { return poet; }

    float W;
    float H;
    int required = 0;
    bool rewardStarted = false;
    bool bossTint = false;

    Poet poet;
    NoteField noteField;
    EnemyField enemyField;
    StarField starField;
    OutGate gate;
    ItemField itemField;

protected:
    // In play only: the results and the fades do not pause.
    bool MayPause() const override { return phase == StagePhase::Play; }
    // Back to the town as after a fall: nothing is credited.
    void LeaveFromPause() override { EnterPhase(StagePhase::FadeOut); }

private:
    void Play();
    void UpdateClear(bool firstTime);
    // The result screens take a button pressed once their text stands whole.
    bool Confirmed();
    // The line under a result naming the keys that go back to the town.
    std::string GoOnText() const;

    int area_;
    // The result screen's own presses, reopened every frame its text is still typing.
    PressTracker result_;
};
