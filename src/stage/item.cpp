/*
 * Drifts pick-ups across the stage and hands them to the poet on contact. ItemField owns the
 * items: AddItem appends one, Update advances them and removes those that reached an edge or were
 * caught, and Draw shows the rest. An item's age, counted in its Update, drives its pulsing
 * brightness.
 */
#include "stage/item.h"

#include <cmath>

#include "app/game_random.h"
#include "app/paths.h"
#include "gfx/error_sink.h"
#include "gfx/graphics_device.h"
#include "lang/texts.h"
#include "stage/poet.h"

namespace {
constexpr float kDegree = 0.017453292519943295f;
}  // namespace

Item::Item(float px, float py, float width, float height, ItemKind itemKind, GameRandom& random)
    : GameObject(px, py), W(width), H(height), kind(itemKind) {
    // Cosine and sine of one angle give a velocity of length 1, so an item drifts one pixel per
    // update.
    const float a = static_cast<float>(random.Next() % 360) * kDegree;
    vx = std::cos(a);
    vy = std::sin(a);
}

ItemReport Item::Update() {
    x += vx;
    y += vy;
    ++age;
    // The velocity tests spare an item that is moving inward: dropped at x = -5, it lives on with
    // vx = 0.5 but goes at its first update with vx = -0.5.
    const bool atEdge = (x <= 0.001f && vx <= 0.001f) || (x >= W + 0.001f && vx >= -0.001f) ||
                        (y <= 0.001f && vy <= 0.001f) || (y >= H + 0.001f && vy >= -0.001f);
    return atEdge ? ItemReport::AtEdge : ItemReport::Drifting;
}

ScreenRect Item::HitRect(const Camera& camera) const { return SquareAround(camera.ToScreen({x, y}), 16); }

void Item::Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const {
    texture.cell = static_cast<int>(kind);
    sprite.scaleX = sprite.scaleY = 1.0f;
    sprite.rotation = 0;
    sprite.SetPosition(camera.ToScreen({x, y}));
    // Without a fade, brightness climbs by 16 per update and wraps in a cycle of 16: 128 at age 0,
    // 240 at 7, 0 at 8.
    sprite.Draw(texture, GreyArgb(255, fade ? *fade : (128 + 16 * age) % 256));
}

ItemField::ItemField(GraphicsDevice& device, const StageContext& context, float width, float height)
    : W(width), H(height), context_(context), itemImage_(device), sprite_(device) {
    if (Failed(itemImage_.LoadSpp(PicturePath(device.Platform(), "item").c_str(), 32, 32, 1, 2, 0xFF000000u)))
        context_.errors.SetError(Marked("エラー[100]:作成でエラーが発生しました。"));
}

void ItemField::AddItem(float x, float y, ItemKind kind) { items.push_back(std::make_unique<Item>(x, y, W, H, kind, context_.random)); }

void ItemField::Update(Poet& poet, const Camera& camera) {
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i]->Update() == ItemReport::AtEdge) RemoveAt(items, i);
    // Items at an edge are gone by now, so one that arrives there this frame can't be caught.
    const ScreenRect catcher = poet.HitRect(camera);
    for (std::size_t i = items.size(); i-- > 0;) {
        if (!RectsOverlap(items[i]->HitRect(camera), catcher)) continue;
        poet.PickUp(items[i]->kind);
        RemoveAt(items, i);
    }
}

void ItemField::Draw(FadeLevel fade, const Camera& camera) {
    if (Failed(sprite_.Begin())) return;
    for (std::size_t i = items.size(); i-- > 0;) items[i]->Draw(itemImage_, sprite_, fade, camera);
    sprite_.End();
}
