#pragma once
#include "stage/enemies/enemy.h"

// Chasing runs through five steps; as the counter stays past the duration, the last four last
// one update each. Then it summons wanderers or axis walkers.
enum class ChaserState : int {
    Chasing = 1,
    ChasingStep2 = 2,
    ChasingStep3 = 3,
    ChasingStep4 = 4,
    ChasingStep5 = 5,
    SummoningWanderers = 6,
    SummoningWalkers = 7,
};

// Kind 5 (the first area's boss): chases the poet, then stops to summon small creatures,
// flashing red and green; notes pass through it while it summons.
class Chaser : public Enemy {
public:
    Chaser(float px, float py, float width, float height);
    EnemyReport Update(const EnemyTurn& turn) override;

protected:
    void OnExpiry(const EnemyTurn& turn) override;
    bool NotesPassThrough() const override { return Summoning(); }
    EnemyLook Look() const override;
    platform::Argb NormalColour() const override;

private:
    bool Chasing() const;
    bool Summoning() const;
};
