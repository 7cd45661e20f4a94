#pragma once

namespace platform {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The largest size of exactly the picture's shape (whole steps of its reduced ratio, 4 x 3 for
// 1024 x 768) that fits the room and is no larger than the picture itself. At least one step
// even when the room is smaller, so a window always has something to show.
WindowSize FitPicture(WindowSize picture, WindowSize room);

}  // namespace platform
