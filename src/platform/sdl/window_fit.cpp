/*
 * Sizes a picture in whole steps of its reduced ratio, so rounding down never bends its shape.
 */
#include "platform/sdl/window_fit.h"

#include <algorithm>
#include <numeric>

namespace platform {

WindowSize FitPicture(WindowSize picture, WindowSize room) {
    if (picture.width <= 0 || picture.height <= 0) return picture;
    const int steps = std::gcd(picture.width, picture.height);
    const int stepWidth = picture.width / steps;
    const int stepHeight = picture.height / steps;
    // 1024 x 768 in 1000 x 700: min(250, 233) gives 233 steps, so 932 x 699.
    const int fitting = std::clamp(std::min(room.width / stepWidth, room.height / stepHeight), 1, steps);
    return {stepWidth * fitting, stepHeight * fitting};
}

}  // namespace platform
