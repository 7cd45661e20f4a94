#pragma once
#include <string>
#include <vector>

#include "hub/town_context.h"
#include "input/press_tracker.h"

// The guide's save and load screen: the three slots, a yes/no question, the result in the
// talk box. Two states of the main menu window drive it.
class SaveLoadScreen {
public:
    enum class Mode { Save, Load };
    enum class Outcome { Stay, Back, Loaded };

    // Looks which slots hold a file.
    explicit SaveLoadScreen(const TownContext& town);

    // One frame of the screen; line is the guide's talk line, where the results are said.
    Outcome Update(Mode mode, const PressTracker& presses, int& line);
    // The panel, drawn after the window's talk, list and portrait.
    void Draw(Mode mode) const;

    // For the replay runner: the slot labels, or the two answers while the question shows.
    std::vector<std::string> Labels() const;
    int Highlighted() const;

    bool prompt = false;
    bool yes = false;
    bool slotExists[3] = {false, false, false};

private:
    TownContext town_;
};
