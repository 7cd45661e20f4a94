#pragma once
#include "gfx/sprite.h"
#include "gfx/texture.h"

// Fills rectangles with one colour by stretching a single white texel.
class RectPainter : public Sprite {
public:
    explicit RectPainter(GraphicsDevice& device);

    virtual void DrawFill(platform::Argb colour);
    virtual void FillRect(int left, int top, int right, int bottom, platform::Argb colour);

    bool IsOk() const { return ok_; }

private:
    Texture white_;
    bool ok_ = false;
};
