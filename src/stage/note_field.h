#pragma once
#include <memory>

#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/note.h"
#include "stage/owned_list.h"
#include "stage/stage_context.h"

class Enemy;
class GraphicsDevice;
class Poet;

// The notes in the air and the prototype of the selected instrument that fires new ones.
class NoteField {
public:
    NoteField(GraphicsDevice& device, const StageContext& context, float width, float height);

    void SetPrototype(std::unique_ptr<Note> note);
    // Fires from the poet when the context's note trigger takes Performance as a new press
    // (room permitting), then moves every note.
    void FireAndUpdate(bool performanceHeld, const Poet& poet);
    // Every note goes at its next update.
    void KillAll();
    // Notes against the enemies: damage, piercing, and one hit sound per frame at most.
    void CheckHits(const OwnedList<Enemy>& enemies, const Camera& camera);
    void Draw(FadeLevel fade, const Camera& camera);

    float W;
    float H;
    OwnedList<Note> notes;
    std::unique_ptr<Note> prototype;
    int maxNotes = 0;

private:
    StageContext context_;
    Texture noteImage_;
    Sprite sprite_;
};
