#pragma once
#include <cstdint>

namespace platform {

// A point on the 1024 x 768 back buffer, in pixels (sub-pixel precision kept).
struct PointF {
    float x = 0;
    float y = 0;
};

// A source rectangle in texels: left and top inclusive, right and bottom exclusive.
struct RectI {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// 32-bit colour, alpha in the top byte.
using Argb = std::uint32_t;

}  // namespace platform
