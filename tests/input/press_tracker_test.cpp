#include <gtest/gtest.h>

#include "input/press_tracker.h"

namespace {

ButtonSet Held(std::initializer_list<Button> buttons) {
    ButtonSet set;
    for (Button b : buttons) set.Set(b, true);
    return set;
}

TEST(PressTrackerTest, AHeldButtonCountsOnceUntilReleased) {
    PressTracker presses;
    const struct {
        ButtonSet held;
        bool z, down;
    } frames[] = {
        {Held({Button::Performance}), true, false},
        {Held({Button::Performance}), false, false},
        {Held({Button::Performance, Button::Down}), false, true},
        {Held({}), false, false},
        {Held({Button::Performance, Button::Down}), true, true},
    };
    int n = 0;
    for (const auto& frame : frames) {
        presses.Feed(frame.held);
        EXPECT_EQ(presses.Pressed(Button::Performance), frame.z) << "frame " << n;
        EXPECT_EQ(presses.Pressed(Button::Down), frame.down) << "frame " << n;
        EXPECT_FALSE(presses.Pressed(Button::Up)) << "frame " << n;
        ++n;
    }
}

TEST(PressTrackerTest, EveryButtonHasItsOwnBit) {
    const Button all[] = {Button::Up, Button::Down, Button::Left, Button::Right, Button::Performance,
                          Button::StarCollection, Button::Ok, Button::Cancel};
    for (Button b : all) {
        PressTracker presses;
        presses.Feed(Held({b}));
        for (Button other : all) EXPECT_EQ(presses.Pressed(other), other == b);
    }
}

}  // namespace
