/*
 * Owns the stars of a stage and runs them in one of two modes. Dropped stars drift until they
 * expire and add their value to chargeStars; StartReward replaces them with stars that fly to the
 * poet and vanish on touch with a sound, adding nothing to the total here.
 */
#include "stage/star_field.h"

#include <algorithm>
#include <cmath>

#include "app/game_random.h"
#include "app/paths.h"
#include "app/sound_ids.h"
#include "gfx/error_sink.h"
#include "gfx/graphics_device.h"
#include "lang/texts.h"
#include "progress/saturating_add.h"
#include "scenes/sound_cues.h"
#include "stage/poet.h"

StarField::StarField(GraphicsDevice& device, const StageContext& context, float width, float height)
    : W(width), H(height), context_(context), sprite_(device), starImage_(device) {
    if (Failed(starImage_.LoadSpp(PicturePath(device.Platform(), "star").c_str(), 32, 32, 0, 0, 0xFF000000u)))
        context_.errors.SetError(Marked("エラー[100]:作成でエラーが発生しました。"));
}

void StarField::DropStars(float x, float y, int amount) {
    if (amount <= 0) return;
    // At least 2, as a limit of 0 would break the modulo. With 35 stars the limit is 17: draws of
    // 4, 15 and 12 give chunks of 10, 15 and 10, the last cut to what is left. An amount below 10
    // makes a single smaller star.
    const int chunkLimit = std::max(amount / 2, 2);
    for (;;) {
        int d = context_.random.Next() % chunkLimit;
        if (d < 10) d = 10;
        if (d > amount) d = amount;
        stars.push_back(std::make_unique<Star>(x, y, W, H, d, 50));
        if (d == amount) break;
        amount -= d;
    }
}

void StarField::StartReward(int amount) {
    stars.clear();
    if (amount > 0) {
        const int chunkLimit = std::max(amount / 10, 2);
        const int width = std::max(static_cast<int>(std::trunc(W)), 1);
        const int height = std::max(static_cast<int>(std::trunc(H)), 1);
        for (;;) {
            int d = context_.random.Next() % chunkLimit;
            if (d < 10) d = 10;
            if (d > amount) d = amount;
            const float px = static_cast<float>(context_.random.Next() % width);
            const float py = static_cast<float>(context_.random.Next() % height);
            stars.push_back(std::make_unique<Star>(px, py, W, H, d, -1));
            if (d == amount) break;
            amount -= d;
        }
    }
    rewardMode = true;
}

void StarField::HomeAll(const Poet& poet) {
    for (std::size_t i = stars.size(); i-- > 0;) stars[i]->HomeOnPoet(poet);
}

void StarField::Update(const Poet& poet, const Camera& camera) {
    if (!rewardMode) {
        // Walks from the back, so that removing star i leaves the indices still to visit
        // unchanged.
        for (std::size_t i = stars.size(); i-- > 0;) {
            if (stars[i]->Update(context_.random) != StarReport::Counted) continue;
            chargeStars = SaturatingAdd(chargeStars, stars[i]->value);
            RemoveAt(stars, i);
        }
        return;
    }
    const ScreenRect catcher = poet.HitRect(camera);
    for (std::size_t i = stars.size(); i-- > 0;) {
        Star& star = *stars[i];
        // Aim first, since Update moves by the velocity set here. On a star's first update its
        // random direction replaces this aim, so homing shows from the second.
        star.HomeOnPoet(poet);
        star.Update(context_.random);
        if (star.CanBePicked() == 0 && RectsOverlap(star.HitRect(camera), catcher)) {
            context_.sounds.PlaySe(kSeStar);
            RemoveAt(stars, i);
        }
    }
}

void StarField::Draw(FadeLevel fade, const Camera& camera) {
    if (Failed(sprite_.Begin())) return;
    for (std::size_t i = stars.size(); i-- > 0;) stars[i]->Draw(starImage_, sprite_, fade, camera);
    sprite_.End();
}
