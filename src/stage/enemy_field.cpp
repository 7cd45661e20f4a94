/*
 * Owns the spawners, creatures and shots of a stage and carries out what creatures ask for in
 * their reports. Each update runs the spawners, then the creatures, then the shots, so a shot
 * fired by a creature already moves in the same frame. Creatures are removed only on a final
 * report, which is also where stars, items and the clearing of the game are decided. Killing
 * merely starts the dying state, and later updates do the rest.
 */
#include "stage/enemy_field.h"

#include <cmath>

#include "app/game_random.h"
#include "app/paths.h"
#include "app/sound_ids.h"
#include "gfx/error_sink.h"
#include "gfx/graphics_device.h"
#include "lang/texts.h"
#include "progress/saturating_add.h"
#include "scenes/play_session.h"
#include "scenes/sound_cues.h"
#include "stage/enemies/enemy_factory.h"
#include "stage/enemies/shots.h"
#include "stage/item.h"
#include "stage/star_field.h"

namespace {

constexpr float kDegree = 0.017453292519943295f;

// Positive angles turn from +x toward +y: (1, 0) by 30 degrees gives about (0.866, 0.5).
platform::PointF Rotate(platform::PointF v, float degrees) {
    const float c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The codes that make shots: the two shots and the two patterns between them.
bool IsShotCode(EnemyKind kind) {
    return kind == EnemyKind::SlowShot || kind == EnemyKind::ShotFan || kind == EnemyKind::ShotBurst ||
           kind == EnemyKind::FastShot;
}

}  // namespace

EnemyField::EnemyField(GraphicsDevice& device, const StageContext& context, float width, float height)
    : W(width), H(height), context_(context), sprite_(device), enemyImage_(device) {
    if (Failed(enemyImage_.LoadSpp(PicturePath(device.Platform(), "enemy").c_str(), 64, 64, 4, 16, 0xFF000000u)))
        context_.errors.SetError(Marked("エラー[100]:作成でエラーが発生しました。"));
}

int EnemyField::AddSpawner(float x, float y, int period) {
    spawners.push_back(std::make_unique<Spawner>(x, y, period, context_.random));
    return static_cast<int>(spawners.size()) - 1;
}

std::unique_ptr<Enemy> EnemyField::Create(EnemyKind kind, float x, float y, const EnemyTurn& turn) const {
    return CreateEnemy(kind, x, y, W, H, turn);
}

void EnemyField::SpawnFrom(const Spawner& spawner, const EnemyTurn& turn) {
    if (spawner.kinds.empty()) return;
    // The draw is made unsigned before the remainder, so the index stays in range; a draw of 7
    // with three kinds picks index 1. The empty list was ruled out above, as a remainder by zero
    // is undefined.
    const EnemyKind kind = spawner.kinds[static_cast<std::size_t>(turn.random.Next()) % spawner.kinds.size()];
    if (auto enemy = Create(kind, spawner.x, spawner.y, turn)) enemies.push_back(std::move(enemy));
}

void EnemyField::ShotPattern(EnemyKind pattern, float x, float y, const EnemyTurn& turn) {
    // Each pattern shot is a SlowShot already aimed at the poet; the patterns then overwrite its
    // heading. The returned pointer is borrowed, as the list owns the shot.
    const auto addShot = [&]() -> Enemy* {
        auto shot = Create(EnemyKind::SlowShot, x, y, turn);
        if (!shot) return nullptr;
        shots.push_back(std::move(shot));
        return shots.back().get();
    };
    switch (pattern) {
        case EnemyKind::SlowShot:
            addShot();
            break;
        case EnemyKind::ShotFan: {
            platform::PointF d;
            // With the poet on the summoner's very spot there is no direction: each shot keeps
            // the heading it was made with.
            const bool aimed = UnitToward({x, y}, turn.poet, d);
            // This turn is an angle in degrees and hides the parameter of the same name; addShot
            // still uses the EnemyTurn it captured.
            for (const float turn : {0.0f, 30.0f, -30.0f}) {
                Enemy* shot = addShot();
                if (!shot || !aimed) continue;
                const platform::PointF v = Rotate(d, turn);
                shot->SetDirection(v.x, v.y);
            }
            break;
        }
        case EnemyKind::ShotBurst: {
            const float a = static_cast<float>(turn.random.Next() % 30) * kDegree;
            const float q = std::cos(a);
            const float s = std::sin(18.0f * kDegree), k = std::cos(18.0f * kDegree);
            float X = q * k - q * s, Y = q * k;
            for (int i = 0; i < 20; ++i) {
                // T and U have to be taken from the old X before it is overwritten below, because
                // the heading and the next Y both use them.
                const float T = X * s;
                const float U = Y + T;
                Enemy* shot = addShot();
                if (shot) shot->SetDirection(X * k - U * s, U * k + T);
                X = X * k - U * s;
                Y = U * k;
            }
            break;
        }
        case EnemyKind::FastShot:
            shots.push_back(std::make_unique<FastShot>(x, y, W, H, turn.poet));
            break;
        default:
            break;
    }
}

void EnemyField::Summon(EnemyKind childKind, float x, float y, const EnemyTurn& turn) {
    if (IsShotCode(childKind)) {
        // The cap is tested once per pattern, not per shot: a burst begun one below the cap still
        // adds all 20 and ends 19 above it.
        if (static_cast<int>(shots.size()) < kShotCap) ShotPattern(childKind, x, y, turn);
        return;
    }
    if (static_cast<int>(enemies.size()) >= kSummonCap) return;
    if (auto enemy = Create(childKind, x, y, turn)) enemies.push_back(std::move(enemy));
}

void EnemyField::Update(platform::PointF poet, StarField& starField, ItemField& itemField, bool noSpawn) {
    const EnemyTurn turn = Turn(poet);
    // Animation runs even with spawning off, and for all spawners before any of them updates; both
    // steps are handed the same generator, so their order shapes its sequence.
    for (auto& spawner : spawners) spawner->Animate(turn.random);
    if (spawningOn) {
        for (auto& spawner : spawners) {
            if (spawner->Update(turn.random) != SpawnerReport::Spawns) continue;
            // The spawner has already been updated, so a spawn refused here is dropped, not kept
            // for later.
            if (static_cast<int>(enemies.size()) < kSpawnCap && spawningAllowed && !noSpawn) SpawnFrom(*spawner, turn);
        }
    }

    bool bossDefeated = false;
    // Going backwards lets entry i be removed while those below still wait their turn. Creatures
    // summoned meanwhile are appended and get their first update next frame; the reference stays
    // valid because the list holds pointers.
    for (std::size_t i = enemies.size(); i-- > 0;) {
        Enemy& enemy = *enemies[i];
        switch (enemy.Update(turn)) {
            case EnemyReport::Summon:
                Summon(enemy.childKind, enemy.x, enemy.y, turn);
                break;
            case EnemyReport::Reinforcements:
                // Reinforcements skip the cap and the switches that hold back ordinary spawning.
                for (auto& spawner : spawners) SpawnFrom(*spawner, turn);
                break;
            case EnemyReport::BossDefeated:
                starField.DropStars(enemy.x, enemy.y, enemy.starValue);
                bossDefeated = true;
                RemoveEnemy(i);
                break;
            case EnemyReport::Destroyed:
                // Stars and item need the creature's position, so they come before RemoveEnemy,
                // after which the reference is dead.
                starField.DropStars(enemy.x, enemy.y, enemy.starValue);
                killCount = SaturatingAdd(killCount, 1);
                // Kills 20, 40 and so on leave an item, of kind 0 or 1 at random. A defeated boss
                // is not counted.
                if (killCount % 20 == 0) itemField.AddItem(enemy.x, enemy.y, static_cast<ItemKind>(turn.random.Next() % 2));
                RemoveEnemy(i);
                break;
            case EnemyReport::Vanished:
                RemoveEnemy(i);
                break;
            default:
                break;
        }
    }

    for (std::size_t i = shots.size(); i-- > 0;) {
        const EnemyReport report = shots[i]->Update(turn);
        if (report == EnemyReport::BossDefeated || report == EnemyReport::Destroyed || report == EnemyReport::Vanished)
            RemoveAt(shots, i);
    }

    // A fallen boss takes everything still alive with it, as kills of the player.
    if (bossDefeated) {
        spawningAllowed = false;
        for (std::size_t i = enemies.size(); i-- > 0;)
            if (enemies[i]->IsAlive()) enemies[i]->Kill(true);
        for (std::size_t i = shots.size(); i-- > 0;)
            if (shots[i]->IsAlive()) shots[i]->Kill(true);
    }
}

void EnemyField::RemoveEnemy(std::size_t i) {
    // Asked before the removal destroys the creature, and acted on once it has left the list.
    const bool clears = enemies[i]->ClearsTheGame();
    RemoveAt(enemies, i);
    if (clears) ClearGame();
}

void EnemyField::ClearGame() {
    context_.sounds.PlayBgm(kBgmNone, false);
    context_.events.GameCleared();
}

// Covers a creature that was brought down but is still in its dying frames, for which RemoveEnemy
// has not run.
void EnemyField::EndStage() {
    for (const auto& enemy : enemies)
        if (enemy->ClearsTheGame()) ClearGame();
}

void EnemyField::SummonBoss(platform::PointF poet) {
    if (!spawningOn) return;
    // Switched off before the other checks, so ordinary spawning stops even if no boss can be
    // made, and a repeated call does nothing while it stays off.
    spawningOn = false;
    if (spawners.empty()) return;
    auto boss = Create(bossKind, spawners.front()->x, spawners.front()->y, Turn(poet));
    if (!boss) return;
    boss->MakeBoss();
    enemies.push_back(std::move(boss));
}

void EnemyField::VanishAll() {
    if (!enemies.empty()) context_.sounds.PlaySe(kSeEDestroy);
    // Kill(false) clears the player's credit, so a creature without the boss mark ends as Vanished
    // and leaves no stars. It remains in the list through its dying frames.
    for (auto& enemy : enemies) enemy->Kill(false);
    for (auto& shot : shots) shot->Kill(false);
}

void EnemyField::DrawSpawners(FadeLevel fade, const Camera& camera) {
    if (Failed(sprite_.Begin())) return;
    for (const auto& spawner : spawners) spawner->Draw(enemyImage_, sprite_, fade, camera);
    sprite_.End();
}

void EnemyField::DrawEnemies(FadeLevel fade, const Camera& camera) {
    if (Failed(sprite_.Begin())) return;
    for (const auto& enemy : enemies) enemy->Draw(enemyImage_, sprite_, fade, camera);
    for (const auto& shot : shots) shot->Draw(enemyImage_, sprite_, fade, camera);
    sprite_.End();
}
