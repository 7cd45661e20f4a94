#pragma once
#include <memory>

#include "hub/hub_window.h"
#include "hub/town_context.h"
#include "scenes/phased_scene.h"

// The town has one phase of its own between the fades.
enum class HubPhase : int { FadeIn = 0, Town = 1, FadeOut = 11 };

// The town between the areas: the background, the poet at the lower left, the panel of the
// poet's numbers, and one character window at a time.
class HubScene : public PhasedScene<HubPhase, HubPhase::Town> {
public:
    explicit HubScene(const SceneContext& context);
    ~HubScene() override;

    SceneCode UpdateScene() override;
    void DrawScene(int level) override;
    const char* KindName() const override { return "hub"; }
    HelpTopic Topic() const override { return HelpTopic::Town; }

    // The window on screen; none only when building it failed.
    const HubWindow* Window() const { return window_.get(); }

private:
    void DrawNumbers(int level);
    // The successor a window named; built at once, as its picture and tune belong to that frame.
    std::unique_ptr<HubWindow> MakeWindow(WindowStep::Next next);

    TownContext town_;
    std::unique_ptr<HubWindow> window_;
    // Shown once window_ has slid out.
    std::unique_ptr<HubWindow> successor_;
};
