#include "stage/enemy_field.h"

#include <cmath>

#include "app/game_app.h"
#include "app/paths.h"
#include "app/sound_ids.h"
#include "gfx/graphics_device.h"
#include "progress/saturating_add.h"
#include "stage/enemies/enemy_factory.h"
#include "stage/enemies/shots.h"
#include "stage/item.h"
#include "stage/poet.h"
#include "stage/star_field.h"

namespace {

constexpr float kDegree = 0.017453292519943295f;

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

EnemyField::EnemyField(GraphicsDevice& device, float width, float height)
    : W(width), H(height), sprite_(device), enemyImage_(device) {
    if (Failed(enemyImage_.LoadSpp(PicturePath(device.Platform(), "enemy").c_str(), 64, 64, 4, 16, 0xFF000000u)))
        Instance->SetError("エラー[100]:作成でエラーが発生しました。");
}

int EnemyField::AddSpawner(float x, float y, int period) {
    spawners.push_back(std::make_unique<Spawner>(x, y, period));
    return static_cast<int>(spawners.size()) - 1;
}

std::unique_ptr<Enemy> EnemyField::Create(EnemyKind kind, float x, float y) const { return CreateEnemy(kind, x, y, W, H); }

void EnemyField::SpawnFrom(const Spawner& spawner) {
    if (spawner.kinds.empty()) return;
    const EnemyKind kind = spawner.kinds[static_cast<std::size_t>(Instance->Rand()) % spawner.kinds.size()];
    if (auto enemy = Create(kind, spawner.x, spawner.y)) enemies.push_back(std::move(enemy));
}

void EnemyField::ShotPattern(EnemyKind pattern, float x, float y) {
    const auto addShot = [&]() -> Enemy* {
        auto shot = Create(EnemyKind::SlowShot, x, y);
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
            const bool aimed = CurrentPoet && UnitToward({x, y}, CurrentPoet->GetPosition(), d);
            for (const float turn : {0.0f, 30.0f, -30.0f}) {
                Enemy* shot = addShot();
                if (!shot || !aimed) continue;
                const platform::PointF v = Rotate(d, turn);
                shot->SetDirection(v.x, v.y);
            }
            break;
        }
        case EnemyKind::ShotBurst: {
            const float a = static_cast<float>(Instance->Rand() % 30) * kDegree;
            const float q = std::cos(a);
            const float s = std::sin(18.0f * kDegree), k = std::cos(18.0f * kDegree);
            float X = q * k - q * s, Y = q * k;
            for (int i = 0; i < 20; ++i) {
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
            shots.push_back(std::make_unique<FastShot>(x, y, W, H));
            break;
        default:
            break;
    }
}

void EnemyField::Summon(EnemyKind childKind, float x, float y) {
    if (IsShotCode(childKind)) {
        if (static_cast<int>(shots.size()) < kShotCap) ShotPattern(childKind, x, y);
        return;
    }
    if (static_cast<int>(enemies.size()) >= kSummonCap) return;
    if (auto enemy = Create(childKind, x, y)) enemies.push_back(std::move(enemy));
}

void EnemyField::Update(StarField& starField, ItemField& itemField, bool noSpawn) {
    for (auto& spawner : spawners) spawner->Animate();
    if (spawningOn) {
        for (auto& spawner : spawners) {
            if (spawner->Update() != 1) continue;
            if (static_cast<int>(enemies.size()) < kSpawnCap && spawningAllowed && !noSpawn) SpawnFrom(*spawner);
        }
    }

    bool bossDefeated = false;
    for (std::size_t i = enemies.size(); i-- > 0;) {
        Enemy& enemy = *enemies[i];
        switch (enemy.Update()) {
            case EnemyReport::Summon:
                Summon(enemy.childKind, enemy.x, enemy.y);
                break;
            case EnemyReport::Reinforcements:
                for (auto& spawner : spawners) SpawnFrom(*spawner);
                break;
            case EnemyReport::BossDefeated:
                starField.DropStars(enemy.x, enemy.y, enemy.starValue);
                bossDefeated = true;
                RemoveAt(enemies, i);
                break;
            case EnemyReport::Destroyed:
                starField.DropStars(enemy.x, enemy.y, enemy.starValue);
                killCount = SaturatingAdd(killCount, 1);
                if (killCount % 20 == 0) itemField.AddItem(enemy.x, enemy.y, Instance->Rand() % 2);
                RemoveAt(enemies, i);
                break;
            case EnemyReport::Vanished:
                RemoveAt(enemies, i);
                break;
            default:
                break;
        }
    }

    for (std::size_t i = shots.size(); i-- > 0;) {
        const EnemyReport report = shots[i]->Update();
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

void EnemyField::SummonBoss() {
    if (!spawningOn) return;
    spawningOn = false;
    if (spawners.empty()) return;
    auto boss = Create(bossKind, spawners.front()->x, spawners.front()->y);
    if (!boss) return;
    boss->MakeBoss();
    enemies.push_back(std::move(boss));
}

void EnemyField::VanishAll() {
    if (!enemies.empty()) Instance->PlaySe(kSeEDestroy);
    for (auto& enemy : enemies) enemy->Kill(false);
    for (auto& shot : shots) shot->Kill(false);
}

void EnemyField::DrawSpawners(FadeLevel fade) {
    if (Failed(sprite_.Begin())) return;
    for (const auto& spawner : spawners) spawner->Draw(enemyImage_, sprite_, fade);
    sprite_.End();
}

void EnemyField::DrawEnemies(FadeLevel fade) {
    if (Failed(sprite_.Begin())) return;
    for (const auto& enemy : enemies) enemy->Draw(enemyImage_, sprite_, fade);
    for (const auto& shot : shots) shot->Draw(enemyImage_, sprite_, fade);
    sprite_.End();
}
