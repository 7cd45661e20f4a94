#pragma once
#include "stage/enemies/enemy.h"

enum class FinalCreatureState : int { Pulsing = 1 };

// Kind 14, the creature of the sixth area: a large pulsing target fixed in the middle of the
// stage that neither moves nor attacks. Once the poet (notes or barrier) has brought it down,
// its going clears the game: its field stops the tune and clears the game when it is removed or
// the stage ends with it still dying. Otherwise its going (the poet leaving through the gate,
// the stage ending after a fall) does neither.
class FinalCreature : public Enemy {
public:
    static constexpr int kFlashFrames = 32;

    FinalCreature(float px, float py, float width, float height);

    EnemyReport Update(const EnemyTurn& turn) override;
    void Kill(bool killedByPlayer) override;
    void OnHurt() override;
    void Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const override;
    bool ClearsTheGame() const override { return defeatedByPoet; }

    // Frames left of the green flash that follows a hit.
    int hurtFlash = 0;
    // Set for good once the poet has brought it down.
    bool defeatedByPoet = false;

protected:
    // Hit again as soon as Hurt ends: its recovery timer is never counted down.
    bool NotesPassThrough() const override { return false; }
    EnemyLook Look() const override;
};
