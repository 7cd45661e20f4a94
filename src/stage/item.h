#pragma once
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/game_object.h"
#include "stage/item_kind.h"
#include "stage/owned_list.h"
#include "stage/stage_context.h"

class GraphicsDevice;
class Poet;

// What an item's update tells its field.
enum class ItemReport : int { Drifting = 0, AtEdge = 1 };

// A pick-up dropped by every 20th kill: a barrier or a point of vitality. Drifts in a random
// direction until it reaches an edge.
class Item : public GameObject {
public:
    // Draws its direction.
    Item(float px, float py, float width, float height, ItemKind itemKind, GameRandom& random);

    // AtEdge when it has reached an edge it is not moving away from.
    ItemReport Update();
    void Draw(Texture& texture, Sprite& sprite, FadeLevel fade, const Camera& camera) const;
    ScreenRect HitRect(const Camera& camera) const override;

    float W;
    float H;
    float vx = 0;
    float vy = 0;
    int age = 0;
    ItemKind kind;
};

// The items of a stage.
class ItemField {
public:
    ItemField(GraphicsDevice& device, const StageContext& context, float width, float height);

    void AddItem(float x, float y, ItemKind kind);
    // Moves the items, drops those at an edge, then gives the poet every item it touches.
    void Update(Poet& poet, const Camera& camera);
    void Draw(FadeLevel fade, const Camera& camera);

    OwnedList<Item> items;
    float W;
    float H;

private:
    StageContext context_;
    Texture itemImage_;
    Sprite sprite_;
};
