#include <gtest/gtest.h>

#include <functional>

#include "input/button_config.h"
#include "input/input_device.h"
#include "platform/headless/headless_platform.h"
#include "platform/input_sources.h"
#include "test_support.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

class InputTest : public ::testing::Test {
protected:
    InputTest() { hp.Joystick().SetAttached(true); }
    platform::HeadlessPlatform hp;
    std::unique_ptr<InputDevice> input;
    InputDevice& Input() {
        if (!input) input = std::make_unique<InputDevice>(hp.Services());
        return *input;
    }
};

struct StickCase {
    int x, y;
    bool up, down, left, right;
};

TEST_F(InputTest, StickThresholdsAreStrict) {
    const StickCase cases[] = {
        {0, -500, false, false, false, false}, {0, -501, true, false, false, false},
        {0, 500, false, false, false, false},  {0, 501, false, true, false, false},
        {-501, 0, false, false, true, false},  {501, 0, false, false, false, true},
        {-1000, 1000, false, true, true, false},
    };
    for (const StickCase& c : cases) {
        hp.Joystick().SetAxes(c.x, c.y);
        EXPECT_EQ(Input().UpHeld(), c.up) << c.x << "," << c.y;
        EXPECT_EQ(Input().DownHeld(), c.down) << c.x << "," << c.y;
        EXPECT_EQ(Input().LeftHeld(), c.left) << c.x << "," << c.y;
        EXPECT_EQ(Input().RightHeld(), c.right) << c.x << "," << c.y;
    }
}

TEST_F(InputTest, KeyboardAndAssignedButtonsBothAnswer) {
    struct Case {
        const char* what;
        int keyCode;
        int button;
        std::function<bool(InputDevice&)> query;
    };
    const Case cases[] = {
        {"performance", key::Z, 0, [](InputDevice& i) { return i.PerformanceHeld(); }},
        {"star collection", key::X, 1, [](InputDevice& i) { return i.StarCollectionHeld(); }},
        {"ok", key::Return, 3, [](InputDevice& i) { return i.OkHeld(); }},
        {"cancel", key::Escape, 4, [](InputDevice& i) { return i.CancelHeld(); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.query(Input())) << c.what;
        hp.Keyboard().SetKey(c.keyCode, true);
        EXPECT_TRUE(c.query(Input())) << c.what << " from the key";
        hp.Keyboard().SetKey(c.keyCode, false);
        hp.Joystick().SetButton(c.button, true);
        EXPECT_TRUE(c.query(Input())) << c.what << " from the button";
        hp.Joystick().SetButton(c.button, false);
        EXPECT_FALSE(c.query(Input())) << c.what << " released at once";
    }
    hp.Joystick().SetButton(2, true);
    EXPECT_TRUE(Input().JoystickHeld(key::C)) << "C answers the spare button";
}

TEST_F(InputTest, ReassignedButtonReplacesTheOldOne) {
    Input().okButton = 7;
    hp.Joystick().SetButton(3, true);
    EXPECT_FALSE(Input().OkHeld());
    hp.Joystick().SetButton(7, true);
    EXPECT_TRUE(Input().OkHeld());
}

TEST_F(InputTest, ButtonOutsideTheJoystickIsNeverHeld) {
    for (int b = 0; b < 32; ++b) hp.Joystick().SetButton(b, true);
    for (int assignment : {-1, 32, 99, 1 << 30}) {
        Input().performanceButton = assignment;
        EXPECT_FALSE(Input().PerformanceHeld()) << assignment;
        EXPECT_FALSE(Input().JoystickButtonHeld(assignment)) << assignment;
    }
}

TEST_F(InputTest, LostKeyboardIsAcquiredAgainAndReadsNextTime) {
    hp.Keyboard().SetKey(key::Up, true);
    ASSERT_TRUE(Input().UpHeld());
    hp.Keyboard().LoseAcquisition();
    hp.Joystick().SetAttached(false);
    EXPECT_FALSE(Input().KeyHeld(key::Up)) << "the first read after focus came back fails";
    EXPECT_TRUE(Input().KeyHeld(key::Up));
}

TEST_F(InputTest, NoKeyboardIsAnInputFailureWithItsMessage) {
    hp.Keyboard().SetOpenResult(false);
    EXPECT_FALSE(Input().IsOk());
    ASSERT_EQ(hp.Window().Messages().size(), 1u);
    EXPECT_EQ(hp.Window().Messages()[0].text, Utf8("入力機構の取得に失敗しました。"));
}

TEST_F(InputTest, NoJoystickIsNotAnError) {
    hp.Joystick().SetAttached(false);
    EXPECT_TRUE(Input().IsOk());
    EXPECT_FALSE(Input().JoystickButtonHeld(0));
}

TEST_F(InputTest, ControllerPluggedInAfterStartIsRead) {
    hp.Joystick().SetAttached(false);
    ASSERT_TRUE(Input().IsOk());
    hp.Joystick().SetButton(3, true);
    EXPECT_FALSE(Input().OkHeld());
    hp.Joystick().SetAttached(true);
    EXPECT_TRUE(Input().OkHeld()) << "plugged in after the input was opened";
    EXPECT_TRUE(Input().JoystickButtonHeld(3));
    hp.Joystick().SetAttached(false);
    EXPECT_FALSE(Input().OkHeld()) << "unplugged";
    hp.Joystick().SetAttached(true);
    EXPECT_TRUE(Input().OkHeld()) << "plugged back in";
}

TEST_F(InputTest, HeldBackButtonAnswersOnlyAfterItWasLetGo) {
    struct Case {
        const char* what;
        int heldBack;
        int keyCode;  // -1: the joystick button instead
        int button;
        std::function<bool(InputDevice&)> query;
    };
    const Case cases[] = {
        {"Enter", key::Return, key::Return, -1, [](InputDevice& i) { return i.OkHeld(); }},
        {"OK button", key::Return, -1, 3, [](InputDevice& i) { return i.OkHeld(); }},
        {"Z", key::Z, key::Z, -1, [](InputDevice& i) { return i.PerformanceHeld(); }},
        {"Performance button", key::Z, -1, 0, [](InputDevice& i) { return i.PerformanceHeld(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hold = [&](bool held) {
            if (c.keyCode >= 0) hp.Keyboard().SetKey(c.keyCode, held);
            else hp.Joystick().SetButton(c.button, held);
        };
        InputDevice device(hp.Services());
        hold(true);
        device.HoldBackUntilReleased(c.heldBack);
        for (int frame = 0; frame < 8; ++frame) {
            EXPECT_FALSE(c.query(device)) << "frame " << frame << " of the same press";
            device.EndFrame();
        }
        EXPECT_TRUE(device.KeyHeld(c.keyCode) || device.JoystickButtonHeld(c.button)) << "the device still sees it";
        hold(false);
        device.EndFrame();
        hold(true);
        EXPECT_TRUE(c.query(device)) << "a new press answers";
        hold(false);
    }
}

TEST_F(InputTest, HoldingBackOneButtonLeavesTheOthers) {
    hp.Keyboard().SetKey(key::Return, true);
    hp.Keyboard().SetKey(key::Z, true);
    Input().HoldBackUntilReleased(key::Return);
    EXPECT_FALSE(Input().OkHeld());
    EXPECT_TRUE(Input().PerformanceHeld());
    EXPECT_TRUE(Input().KeyHeld(key::Return)) << "the key itself is still reported";
}

class ButtonFileTest : public InputTest {
protected:
    std::string Path() { return dir.File("ipt.ipt"); }
    TempDir dir;
};

TEST_F(ButtonFileTest, DefaultsAreWrittenInFileOrder) {
    ASSERT_TRUE(SaveButtonConfig(Input(), Path().c_str()));
    EXPECT_EQ(ReadBytes(Path()), (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
}

TEST_F(ButtonFileTest, RoundTripKeepsEveryAssignment) {
    Input().performanceButton = 11;
    Input().starCollectionButton = 0;
    Input().okButton = 256 + 5;  // any 32-bit value survives, the low byte is not all
    Input().cancelButton = -2;
    Input().spareButton = 9;
    ASSERT_TRUE(SaveButtonConfig(Input(), Path().c_str()));
    InputDevice other(hp.Services());
    ASSERT_TRUE(LoadButtonConfig(other, Path().c_str()));
    EXPECT_EQ(other.performanceButton, 11);
    EXPECT_EQ(other.starCollectionButton, 0);
    EXPECT_EQ(other.okButton, 261);
    EXPECT_EQ(other.cancelButton, -2);
    EXPECT_EQ(other.spareButton, 2) << "the spare button is not stored";
}

TEST_F(ButtonFileTest, ShortFileTakesOnlyWholeValues) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int expected[4];
        bool complete;
    };
    const Case cases[] = {
        {{}, {0, 1, 3, 4}, false},
        {{7, 0, 0, 0, 8, 0, 0, 0}, {7, 8, 3, 4}, false},
        {{7, 0, 0, 0, 8, 0, 0, 0, 9, 0}, {7, 8, 3, 4}, false},
        {{7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0, 99}, {7, 8, 9, 10}, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteBytes(Path(), c.bytes));
        InputDevice device(hp.Services());
        EXPECT_EQ(LoadButtonConfig(device, Path().c_str()), c.complete) << c.bytes.size();
        const int got[4] = {device.performanceButton, device.starCollectionButton, device.okButton,
                            device.cancelButton};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], c.expected[i]) << c.bytes.size() << " bytes, value " << i;
    }
}

TEST_F(ButtonFileTest, MissingFileKeepsTheAssignments) {
    Input().okButton = 6;
    EXPECT_FALSE(LoadButtonConfig(Input(), dir.File("none.ipt").c_str()));
    EXPECT_EQ(Input().okButton, 6);
    EXPECT_FALSE(SaveButtonConfig(Input(), dir.File("no/such/folder/ipt.ipt").c_str()));
}

}  // namespace
