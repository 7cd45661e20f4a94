#pragma once
#include <memory>

#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/note.h"
#include "stage/owned_list.h"

class Enemy;
class GraphicsDevice;
class InputDevice;

// Set once the Performance button has fired for the press now held; kept across stages, so a
// press held into a new stage does not fire there.
extern bool NoteFireLatch;

// The notes in the air and the prototype of the selected instrument that fires new ones.
class NoteField {
public:
    NoteField(GraphicsDevice& device, float width, float height);

    void SetPrototype(std::unique_ptr<Note> note);
    // Fires on a new press of Performance (room permitting), then moves every note.
    void FireAndUpdate(InputDevice& input);
    // Every note goes at its next update.
    void KillAll();
    // Notes against the enemies: damage, piercing, and one hit sound per frame at most.
    void CheckHits(const OwnedList<Enemy>& enemies);
    void Draw(FadeLevel fade);

    float W;
    float H;
    OwnedList<Note> notes;
    std::unique_ptr<Note> prototype;
    int maxNotes = 0;

private:
    Texture noteImage_;
    Sprite sprite_;
};
