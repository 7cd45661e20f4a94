#pragma once
#include "progress/save_file.h"

// What the play has decided so far, kept by the application from scene to scene. Scenes read
// it; what they decide goes back through PlayEvents, and the application writes it here.
struct PlaySession {
    // The slot the play was loaded from or last saved to (0..2).
    int saveSlot = 0;
    // The town's first visit still has its opening talk to give.
    bool introPending = true;
    // The final creature has fallen to the poet since the title last showed.
    bool gameCleared = false;
};

// A scene's decisions for the play, and the player's files it may touch.
class PlayEvents {
public:
    virtual ~PlayEvents() = default;
    virtual void IntroSeen() = 0;
    virtual void GameCleared() = 0;
    virtual void SlotChosen(int slot) = 0;
    // The save slots in the player's folder.
    virtual SaveSlots Saves() const = 0;
    // Reads the button file in the player's folder into the input's assignments.
    virtual void LoadButtonFile() = 0;
};
