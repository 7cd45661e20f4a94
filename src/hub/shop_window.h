#pragma once
#include "hub/hub_window.h"
#include "progress/menu_item.h"

// The merchant's shop: the instruments the player lacks and note power, for stars. A price is
// drained from the star count a little each frame; what is still owed is settled at once when
// the player confirms something else or leaves.
class Texts;

class ShopWindow : public StatefulHubWindow<ShopState> {
public:

    explicit ShopWindow(const TownContext& town);
    ~ShopWindow() override;

    WindowStep Update(const Presses& scene) override;
    void Draw(int level) override;
    std::string GetLine() const override;
    // The question over an item's trade, in the language in use; its YES and NO go below it.
    static std::string Question(const Texts& texts, const std::string& item, int price);
    HubWindowView View() const override;

    int pending = 0;
    bool yes = false;

private:
    void BuildList();
    void Drain();
    void Settle();
    WindowStep Browse();
    void Confirm();
    WindowStep Leave();
    void DrawGoods() const;
    void DrawQuestion() const;

    MenuItem root_;
    MenuItem notePowerItem_;
    MenuItem exitItem_;
};
