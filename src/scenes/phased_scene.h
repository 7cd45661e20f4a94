#pragma once
#include "scenes/scene.h"

// A scene whose phases are the enum class Phase: FadeIn and FadeOut are the base's 10-frame
// fades, kFirst the phase the fade in leads to. The state lines print the phase's number.
template <typename Phase, Phase kFirst>
class PhasedScene : public Scene {
    static_assert(static_cast<int>(Phase::FadeIn) == 0 && static_cast<int>(Phase::FadeOut) == 11,
                  "the state lines number the fades 0 and 11");

public:
    using Scene::Scene;

    int PhaseNumber() const override { return static_cast<int>(phase); }
    bool FadingIn() const override { return phase == Phase::FadeIn; }
    bool FadingOut() const override { return phase == Phase::FadeOut; }

    Phase phase = Phase::FadeIn;

protected:
    void EndFadeIn() override { EnterPhase(kFirst); }
    // Starts phase p at its frame 0.
    void EnterPhase(Phase p) {
        phase = p;
        phaseFrames = 0;
    }
};
