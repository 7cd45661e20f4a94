#pragma once
#include <optional>
#include <string>
#include <vector>

#include "hub/town_context.h"
#include "input/press_tracker.h"
#include "progress/save_file.h"

// The guide's save and load screen: the three slots, a yes/no question, the result in the
// talk box. Two states of the main menu window drive it.
class SaveLoadScreen {
public:
    enum class Mode { Save, Load };
    enum class Outcome { Stay, Back, Loaded };

    // Looks which slots hold a file, and what each holds.
    explicit SaveLoadScreen(const TownContext& town);

    // One frame of the screen; line is the guide's talk line, where the results are said.
    Outcome Update(Mode mode, const PressTracker& presses, int& line);
    // The panel, drawn after the window's talk, list and portrait.
    void Draw(Mode mode) const;

    // For the replay runner: the slot labels, or the two answers while the question shows.
    std::vector<std::string> Labels() const;
    // What the slot holds, in the language in use: its stars, books mended and when it was
    // saved; that it is empty, or that its file cannot be loaded.
    std::string SlotDetails(int slot) const;
    int Highlighted() const;

    bool prompt = false;
    bool yes = false;
    bool slotExists[3] = {false, false, false};

private:
    void LookAt(int slot);

    TownContext town_;
    std::optional<SlotSummary> summaries_[3];
};
