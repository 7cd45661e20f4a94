#pragma once
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/enemies/enemy.h"
#include "stage/owned_list.h"
#include "stage/spawner.h"
#include "stage/stage_context.h"

class GraphicsDevice;
class ItemField;
class StarField;

// The opposition of a stage: spawn points, living enemies and their shots. Runs them every
// frame and acts on their reports: summons and shot patterns, reinforcements, stars and items
// for kills, the end of everything when a boss falls.
class EnemyField {
public:
    static constexpr int kSpawnCap = 150;   // spawners stop at this many enemies
    static constexpr int kSummonCap = 130;  // enemies stop summoning at this many
    static constexpr int kShotCap = 100;    // shot patterns stop at this many shots

    EnemyField(GraphicsDevice& device, const StageContext& context, float width, float height);

    // Returns the index of the new spawn point; the stage then fills its kinds.
    int AddSpawner(float x, float y, int period);
    // The factory with this field's stage size.
    std::unique_ptr<Enemy> Create(EnemyKind kind, float x, float y, const EnemyTurn& turn) const;
    // One frame of every spawn point, creature and shot, with the poet standing at poet.
    void Update(platform::PointF poet, StarField& starField, ItemField& itemField, bool noSpawn);
    // Creates the boss at the first spawn point and stops spawning, once.
    void SummonBoss(platform::PointF poet);
    // Every enemy and shot dies without reward (a boss still drops its stars).
    void VanishAll();
    // The stage is left with the creatures as they are: one whose going clears the game (see
    // Enemy::ClearsTheGame) clears it now, as it would have on its removal.
    void EndStage();
    void DrawSpawners(FadeLevel fade, const Camera& camera);
    void DrawEnemies(FadeLevel fade, const Camera& camera);

    // Runs the summon or shot pattern an enemy at (x, y) asked for.
    void Summon(EnemyKind childKind, float x, float y, const EnemyTurn& turn);
    // What the field's creatures are handed with the poet standing at poet.
    EnemyTurn Turn(platform::PointF poet) const { return {context_.random, poet}; }

    EnemyKind bossKind = EnemyKind::Wanderer;
    OwnedList<Enemy> enemies;
    OwnedList<Enemy> shots;
    float W;
    float H;
    OwnedList<Spawner> spawners;
    bool spawningOn = true;
    bool spawningAllowed = true;
    int killCount = 0;

private:
    void ShotPattern(EnemyKind pattern, float x, float y, const EnemyTurn& turn);
    void SpawnFrom(const Spawner& spawner, const EnemyTurn& turn);
    // Removes enemies[i]; when its going clears the game, stops the tune and clears it.
    void RemoveEnemy(std::size_t i);
    void ClearGame();

    StageContext context_;
    Sprite sprite_;
    Texture enemyImage_;
};
