#pragma once

// What a window's frame asks of the town. The town makes a successor the frame it is named and
// shows it once the window has slid out; without one it leaves the town where the window said.
struct WindowStep {
    enum class Next {
        Stay,
        // The successors.
        Status,
        Shop,
        Repair,
        MenuList,  // the guide, at his list without a greeting
        // Where the town leads once the window has slid out.
        Area,
        Ending,
        Quit,
        // The window's slide-out has ended.
        Closed,
    };

    Next next = Next::Stay;
    // With Area: the area chosen (1..6).
    int area = 0;
};
