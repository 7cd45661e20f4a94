#pragma once
#include "gfx/sprite.h"
#include "gfx/texture.h"
#include "stage/owned_list.h"
#include "stage/stage_context.h"
#include "stage/star.h"

class GraphicsDevice;

// The stars of a stage and the charge total they are counted into.
class StarField {
public:
    StarField(GraphicsDevice& device, const StageContext& context, float width, float height);

    // Scatters amount stars from (x, y) in chunks of at least 10.
    void DropStars(float x, float y, int amount);
    // Play mode: counts stars as they expire. Reward mode: stars home on the poet and vanish
    // when touched.
    void Update(const Poet& poet, const Camera& camera);
    void HomeAll(const Poet& poet);
    // Replaces every star by the reward shower of amount stars over the whole stage.
    void StartReward(int amount);
    void Draw(FadeLevel fade, const Camera& camera);

    OwnedList<Star> stars;
    float W;
    float H;
    int chargeStars = 0;
    bool rewardMode = false;

private:
    StageContext context_;
    Sprite sprite_;
    Texture starImage_;
};
