/*
 * Draws rectangles of a texture as quads through the device's renderer, between Begin and End.
 * Draw picks the current cell and places it by the sprite's public position, scale and rotation;
 * DrawView instead picks a window of a large picture around a world position. Both end in
 * DrawRect, which clips the rectangle to the picture, transforms its corners and submits the quad.
 * The device is told of each sprite on construction and destruction, so it must outlive them.
 */
#include "gfx/sprite.h"

#include <algorithm>
#include <cmath>

#include "gfx/graphics_device.h"
#include "gfx/texture.h"
#include "platform/renderer.h"

Sprite::Sprite(GraphicsDevice& device) : device_(device) { device_.RegisterSprite(this); }

Sprite::~Sprite() { device_.UnregisterSprite(this); }

// Fails when already begun, so pairs cannot be nested; DrawRect draws nothing outside a pair.
Result Sprite::Begin() {
    if (begun_ || !device_.Renderer()) return kFail;
    begun_ = true;
    return kOk;
}

void Sprite::End() { begun_ = false; }

void Sprite::SetPosition(const platform::PointF& point) { SetPosition(point.x, point.y); }

void Sprite::SetPosition(float px, float py) {
    x = px;
    y = py;
}

// Cells are numbered row by row from the top left. With 4 columns of 64 by 32 cells, cell 5 is
// column 1, row 1: (64, 32) to (128, 64). Without a grid (rows or columns 0) it is the first cell.
platform::RectI Sprite::CellRect(const Texture& texture) const {
    int column = 0, row = 0;
    if (texture.rows > 0 && texture.columns > 0) {
        column = texture.cell % texture.columns;
        row = texture.cell / texture.columns;
    }
    platform::RectI r;
    r.left = texture.cellWidth * column;
    r.top = texture.cellHeight * row;
    r.right = r.left + texture.cellWidth;
    r.bottom = r.top + texture.cellHeight;
    return r;
}

void Sprite::Draw(const Texture& texture, platform::Argb colour) {
    Transform t;
    t.rotation = rotation;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    t.translateX = x;
    t.translateY = y;
    DrawRect(texture, CellRect(texture), texture.cellWidth * 0.5f, texture.cellHeight * 0.5f, 0, 0, t,
             colour);
}

void Sprite::DrawRect(const Texture& texture, const platform::RectI& rect, float centreX, float centreY,
                      float offsetX, float offsetY, const Transform& t, platform::Argb colour) {
    platform::Renderer* renderer = device_.Renderer();
    if (!begun_ || !renderer || !texture.loaded) return;
    // Texels outside the picture draw nothing: keep the part of the rectangle inside it.
    platform::RectI clipped;
    clipped.left = std::max(rect.left, 0);
    clipped.top = std::max(rect.top, 0);
    clipped.right = std::min(rect.right, texture.Width());
    clipped.bottom = std::min(rect.bottom, texture.Height());
    if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return;

    const float c = std::cos(t.rotation), s = std::sin(t.rotation);
    auto place = [&](int u, int v) {
        // Measured from the unclipped rectangle, so a part cut off at the picture's edge leaves
        // the rest where it would have been.
        const float px = static_cast<float>(u - rect.left) - centreX + offsetX;
        const float py = static_cast<float>(v - rect.top) - centreY + offsetY;
        const float rx = px * c - py * s;
        const float ry = px * s + py * c;
        return platform::PointF{rx * t.scaleX + t.translateX, ry * t.scaleY + t.translateY};
    };
    const platform::PointF corners[4] = {place(clipped.left, clipped.top), place(clipped.right, clipped.top),
                                         place(clipped.right, clipped.bottom),
                                         place(clipped.left, clipped.bottom)};
    renderer->DrawQuad(texture.Id(), clipped, corners, colour);
}

// Sets the scales that stretch one cell over the whole world: a cell 2048 wide in a world 4096
// wide gets scaleX 2. The texture must be loaded first, as its cell sizes are divisors.
void ScrollSprite::SetWorldSize(const Texture& texture, float width, float height) {
    worldWidth = width;
    worldHeight = height;
    scaleX = width / static_cast<float>(texture.cellWidth);
    scaleY = height / static_cast<float>(texture.cellHeight);
}

namespace {

// Keeps the view centre at least half a screen away from both edges of the picture.
float ClampViewCentre(float centre, float half, float size) {
    // The small margin leaves a centre that misses the limit by rounding alone as it is. When the
    // picture is smaller than the screen both tests can hold, and the left or top edge wins.
    if (centre <= half - 0.001f) return half;
    if (size - centre <= half - 0.001f) return size - half;
    return centre;
}

}  // namespace

platform::RectI ScrollSprite::ViewRect(const Texture& texture) const {
    if (!scrolling) return CellRect(texture);
    const float w = static_cast<float>(texture.cellWidth);
    const float h = static_cast<float>(texture.cellHeight);
    // Half the 1024 by 768 screen, in texels: at scaleX 2 it is 256.
    const float halfW = 512.0f / scaleX;
    const float halfH = 384.0f / scaleY;
    // The position is turned from world units into texels before clamping. With picture and world
    // both 2048 wide and scaleX 1, x = 100 is clamped to 512, so the window runs from 0 to 1024.
    const float vx = ClampViewCentre(w / worldWidth * x, halfW, w);
    const float vy = ClampViewCentre(h / worldHeight * y, halfH, h);
    platform::RectI r;
    r.left = static_cast<int>(std::trunc(vx)) - static_cast<int>(std::trunc(halfW));
    r.right = r.left + 1024;
    r.top = static_cast<int>(std::trunc(vy)) - static_cast<int>(std::trunc(halfH));
    r.bottom = r.top + 768;
    return r;
}

void ScrollSprite::DrawView(const Texture& texture, platform::Argb colour) {
    if (!scrolling) {
        Draw(texture, colour);
        return;
    }
    Transform t;
    t.scaleX = scaleX;
    t.scaleY = scaleY;
    // Centre and offset cancel out, so the window's top-left corner lands on the screen's origin
    // and scaling spreads from there; the sprite's x and y have served only to choose the window.
    DrawRect(texture, ViewRect(texture), 512.0f, 384.0f, 512.0f, 384.0f, t, colour);
}
