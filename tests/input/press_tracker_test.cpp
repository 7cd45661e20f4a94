/*
 * Checks the two steps that turn held buttons into single events. PressTracker compares each
 * frame's buttons with the frame before and reports those just gone down; NoteTrigger takes one
 * held flag per frame and says whether a note fires. Both carry state between calls, so frames are
 * fed in order and independent cases start with a new object.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/note_trigger.h"
#include "input/press_tracker.h"

namespace {

ButtonSet Held(std::initializer_list<Button> buttons) {
    ButtonSet set;
    for (Button b : buttons) set.Set(b, true);
    return set;
}

TEST(PressTrackerTest, AHeldButtonCountsOnceUntilReleased) {
    PressTracker presses;
    // The rows are consecutive frames. In frame 2 Performance is still down, so only Down is new;
    // the empty frame 3 releases both, and both count again in frame 4.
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
        // Nothing was held before the first Feed of a new tracker, so b counts at once.
        PressTracker presses;
        presses.Feed(Held({b}));
        for (Button other : all) EXPECT_EQ(presses.Pressed(other), other == b);
    }
}

}  // namespace

namespace {

// The note trigger as the stage's note field asks it, frame after frame: H held, . not held.
TEST(NoteTriggerTest, ANoteForEachNewPressAndWithTheAssistEveryOtherFrameWhileHeld) {
    // One character is one frame. In HHHHH.HHH with repeat on, frames 0, 2 and 4 fire, 5 is not
    // held, then 6 and 8 fire.
    const struct {
        const char* what;
        bool repeat;
        const char* held;
        const char* fired;
    } cases[] = {
        {"one note a press, however long held", false, "HHHH.HH..H", "X....X...X"},
        {"the assist: every other frame while held", true, "HHHHH.HHH", "X.X.X.X.X"},
        {"the assist, pressed and let go alternately: the same pace", true, "H.H.H.", "X.X.X."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NoteTrigger trigger;
        trigger.SetRepeat(c.repeat);
        std::string fired;
        for (const char* h = c.held; *h; ++h) fired += trigger.Fire(*h == 'H') ? 'X' : '.';
        EXPECT_EQ(fired, c.fired);
    }
}

}  // namespace
