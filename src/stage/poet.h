#pragma once
#include "input/press_tracker.h"
#include "stage/game_object.h"
#include "stage/item_kind.h"
#include "stage/owned_list.h"
#include "stage/stage_context.h"

class Enemy;
class Sprite;
class Texture;

// The numbers are the ones the replay shows.
enum class PoetState : int {
    Normal = 0,
    Collecting = 1,  // Star Collection held: stars home in, notes vanish
    Knockback = 2,
    Invincible = 3,
    Falling = 4,
    Down = 5,
    Cleared = 6,  // left through the gate
};

// The player character: flies with inertia over the stage, gathers stars while Star Collection
// is held, takes contact damage with knock-back, carries a barrier, falls when out of vitality.
// Also what the camera follows: everything in the stage is drawn relative to her.
class Poet : public GameObject {
public:
    // Her life is the profile's; her effects go to the context's sound cues, her hurts and her
    // fall to its rumble.
    Poet(float px, float py, const StageContext& context, float width, float height);

    // One frame, steered by the buttons held this frame. Returns the state after it.
    PoetState Update(ButtonSet held);
    // Draws cell of the sheet (chosen by ChooseCell) with the state's colour and effects.
    void Draw(Texture& sheet, Sprite& sprite, FadeLevel fade, int cell, const Camera& camera) const;
    // Half-size 21: pick-ups, stars, the gate.
    ScreenRect HitRect(const Camera& camera) const override;
    // Half-size 12: enemies and shots.
    ScreenRect BodyRect(const Camera& camera) const;
    // The camera that follows her as she stands now.
    Camera View() const { return {GetPosition(), ScreenPosition()}; }

    void SetFrozen(bool flag) { frozen = flag; }
    void StopMoving();
    void Push(float dx, float dy);
    // Where the poet is drawn: centred, except within half a screen of an edge.
    platform::PointF ScreenPosition() const;
    // Contact damage from the first overlapping enemy of list (walked last to first).
    PoetState CheckContacts(const OwnedList<Enemy>& list, const Camera& camera);
    void PickUp(ItemKind kind);
    // The sheet cell for this frame: facing row, walking frame, blink.
    int ChooseCell(bool alternate, bool blink) const;
    void SetState(PoetState newState, int duration);

    float W;
    float H;
    float vx = 0;
    float vy = 0;
    bool movedX = false;
    bool movedY = false;
    PoetState state = PoetState::Normal;
    int stateCounter = 0;
    int stateDuration = -1;
    int facing = 0;
    int vitality = 10;
    int stars = 0;
    bool frozen = false;
    float trailX;
    float trailY;
    int barrier = 0;
    int maxLife = 10;

private:
    void ReadInput(ButtonSet held);
    void Move();
    void Friction();
    void PlayEffect(int index);

    SoundCues& sounds_;
    RumbleCues& rumble_;
};
