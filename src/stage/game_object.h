#pragma once
#include <optional>

#include "platform/types.h"
#include "stage/camera.h"

// A collision square on the screen: left, top, right, bottom in pixels.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// True when a and b share some area; rectangles that only touch along an edge do not overlap.
bool RectsOverlap(const ScreenRect& a, const ScreenRect& b);

// The square of half-size h around a screen point, each side truncated toward zero.
ScreenRect SquareAround(platform::PointF screen, float h);

// Brightness 0..255 passed to every stage draw while the scene fades; none otherwise.
using FadeLevel = std::optional<int>;

// Opaque-or-not grey: alpha a, and f in all three colour channels.
platform::Argb GreyArgb(int a, int f);
platform::Argb MakeArgb(int a, int r, int g, int b);

// The unit vector from one point toward another. At (nearly) zero distance there is no
// direction: out is left unchanged and the answer is false, so no NaN ever reaches a position.
bool UnitToward(platform::PointF from, platform::PointF to, platform::PointF& out);

// Everything that lives in a stage world: a point in world pixels (y grows downward).
class GameObject {
public:
    GameObject(float px, float py) : x(px), y(py) {}
    virtual ~GameObject() = default;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // The collision square where the camera shows it.
    virtual ScreenRect HitRect(const Camera& camera) const = 0;
    virtual platform::PointF GetPosition() const { return {x, y}; }

    float x;
    float y;
};
