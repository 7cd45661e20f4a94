#pragma once
#include "hub/hub_window.h"

// The author of the picture books, met once the creature of the last area is gone: a farewell
// of nineteen lines, one per press, after which the town leads into the ending.
class PainterGirlWindow : public StatefulHubWindow<PainterGirlState> {
public:
    static constexpr int kLineCount = 19;

    explicit PainterGirlWindow(const TownContext& town);

    WindowStep Update(const Presses& scene) override;
    void Draw(int level) override;
    void DrawTalk() override;
    std::string GetLine() const override;
    HubWindowView View() const override;

    bool finished = false;
};
