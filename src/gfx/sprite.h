#pragma once
#include "gfx/device_listener.h"
#include "gfx/result.h"
#include "platform/types.h"

class GraphicsDevice;
class Texture;

// Draws one cell of a texture centred on (x, y), rotated about its centre, then scaled along
// the screen axes: a rotated cell with unequal scales is sheared, as the game expects.
class Sprite : public DeviceListener {
public:
    explicit Sprite(GraphicsDevice& device);
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    virtual Result Begin();
    virtual void Draw(const Texture& texture, platform::Argb colour);
    virtual void End();
    virtual void SetPosition(const platform::PointF& point);
    virtual void SetPosition(float px, float py);
    virtual platform::RectI CellRect(const Texture& texture) const;

    void OnLostDevice() override {}
    void OnResetDevice() override {}

    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;

protected:
    // Maps texel (u, v) of rect to ((u - left - centre + offset) rotated, scaled, moved by translate).
    struct Transform {
        float rotation = 0, scaleX = 1, scaleY = 1, translateX = 0, translateY = 0;
    };
    void DrawRect(const Texture& texture, const platform::RectI& rect, float centreX, float centreY,
                  float offsetX, float offsetY, const Transform& transform, platform::Argb colour);

    GraphicsDevice& device_;
    bool begun_ = false;
};

// A background sprite that, with scrolling on, shows the screen-sized part of a large picture
// around a position in the world.
class ScrollSprite : public Sprite {
public:
    explicit ScrollSprite(GraphicsDevice& device) : Sprite(device) {}

    void SetWorldSize(const Texture& texture, float worldWidth, float worldHeight);
    virtual void DrawView(const Texture& texture, platform::Argb colour);
    virtual platform::RectI ViewRect(const Texture& texture) const;

    bool scrolling = false;
    float worldWidth = 0.0f;
    float worldHeight = 0.0f;
};
