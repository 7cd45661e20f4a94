#pragma once
#include "hub/hub_window.h"

// The status screen: the instrument in use and the split of note power between the size and
// the number of notes. A panel that fades in, four rows and a help box; no portrait, no talk.
class StatusWindow : public StatefulHubWindow<StatusState> {
public:
    enum Row { kInstrumentRow = 0, kSizeRow = 1, kCountRow = 2, kOkRow = 3 };

    explicit StatusWindow(const TownContext& town);

    WindowStep Update(const Presses& scene) override;
    void Draw(int level) override;
    int SlideInFrames() const override { return 30; }
    int SlideOutFrames() const override { return 30; }
    HubWindowView View() const override;

    int row = kInstrumentRow;

private:
    WindowStep Choose();
    WindowStep Leave();
    void DrawRows() const;
};
