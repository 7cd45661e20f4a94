#pragma once
#include <memory>
#include <vector>

#include "hub/hub_window.h"
#include "hub/save_load_screen.h"
#include "progress/menu_item.h"

// The town's guide with the main menu: the areas, the status screen, the shop, the picture
// repair, saving, loading and quitting. Before the painter has told his request it offers only
// the painter and loading.
class MainMenuWindow : public StatefulHubWindow<MenuState> {
public:
    explicit MainMenuWindow(const TownContext& town);

    WindowStep Update(const Presses& scene) override;
    void Draw(int level) override;
    std::string GetLine() const override;
    HubWindowView View() const override;
    // The whole menu as it stands, its labels and tips untranslated.
    const MenuItem& Menu() const { return root_; }

private:
    void BuildTree();
    // Feeds the press tracker and moves the cursor of the list on show.
    void ReadButtonsAndMoveCursor(const Presses& scene);
    // Each entry carries the state it leads to (valueA) and its talk line or area (valueB).
    MenuItem* Add(MenuItem& parent, const char* label, const char* tip, MenuState state, int lineOrArea);
    void ShowRoot();
    void Browse();
    WindowStep OpenSuccessor();
    void UpdateSaveLoad();

    MenuItem root_;
    std::vector<std::unique_ptr<MenuItem>> nodes_;
    MenuItem* current_ = nullptr;
    SaveLoadScreen saveLoad_;
};
