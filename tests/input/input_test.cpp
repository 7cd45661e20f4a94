/*
 * Checks how key, stick and joystick button state becomes the answers of InputDevice, and how its
 * button numbers are saved and loaded. A test sets state on the headless platform, then queries
 * the device, whose answers follow that state as it changes. The fixture builds the device on the
 * first Input() call, so whatever must hold while it opens has to be set earlier. The button file
 * tests add a temporary folder and compare bytes, load status and assigned numbers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include <functional>
#include <utility>
#include <vector>

#include "input/button_config.h"
#include "input/input_device.h"
#include "platform/headless/headless_platform.h"
#include "platform/input_sources.h"
#include "bounded_call.h"
#include "test_support.h"

namespace {

using namespace testing_support;
namespace key = platform::key;

class InputTest : public ::testing::Test {
protected:
    InputTest() { hp.Joystick().SetAttached(true); }
    // Declared before input: members are destroyed in reverse order, so the device goes before the
    // platform whose services it was given.
    platform::HeadlessPlatform hp;
    std::unique_ptr<InputDevice> input;
    // Builds the device on the first call and returns the same one afterwards, so button numbers a
    // test assigns stay in force.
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
    // The limit itself does not count: 500 is still centred and 501 is held, alike on both sides
    // of zero. Negative y is up, negative x is left. The last row expects two directions at once,
    // one from each axis.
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
        // Each pass releases what it pressed, so nothing is down here and the next true answer
        // belongs to one key alone.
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
    // With all 32 buttons down, an assignment wrapped into 0 to 31 would read as held. Masked to
    // five bits, 99 would land on button 3 and -1 on button 31.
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
    // The key is still down on the platform. The failed read reports it as not held but gets the
    // keyboard back, so the same query succeeds straight after and only one read is missed.
    EXPECT_FALSE(Input().KeyHeld(key::Up)) << "the first read after focus came back fails";
    EXPECT_TRUE(Input().KeyHeld(key::Up));
}

TEST_F(InputTest, NoKeyboardIsAnInputFailureWithItsMessage) {
    // Has to come before the first Input() call, which builds the device and so meets the failure.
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
    // The button stays down from here on, so attaching and detaching alone change the answer, and
    // one device serves throughout.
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

TEST_F(InputTest, PlayersKeysStandForTheButtons) {
    using Query = bool (InputDevice::*)();
    constexpr int Space = 0x39, W = 0x11, A = 0x1E;
    struct Case {
        const char* what;
        std::vector<std::pair<Button, int>> chosen;
        Query query;
        std::vector<int> answering;  // keys that hold the button
        std::vector<int> silent;     // keys that do not
    };
    // Clashes are judged on the finished set of keys. In the swap nothing ends up shared, so Star
    // collection answers to Z. With X chosen for Performance alone, Star collection still has X,
    // and Performance goes on answering to its default Z. Esc is free for OK because Cancel moves
    // to A in the same row. Left Alt, F1 and F3 are not taken for the buttons tried here, which
    // keep their defaults.
    const Case cases[] = {
        {"Performance on Space", {{Button::Performance, Space}}, &InputDevice::PerformanceHeld, {Space}, {key::Z}},
        {"Up on W", {{Button::Up, W}}, &InputDevice::UpHeld, {W}, {key::Up}},
        {"Performance and Star collection swapped", {{Button::Performance, key::X}, {Button::StarCollection, key::Z}},
         &InputDevice::StarCollectionHeld, {key::Z}, {key::X}},
        {"OK on Esc, Cancel on A", {{Button::Ok, key::Escape}, {Button::Cancel, A}}, &InputDevice::CancelHeld, {A},
         {key::Escape, key::Return}},
        {"Performance on Star collection's X keeps Z", {{Button::Performance, key::X}}, &InputDevice::PerformanceHeld,
         {key::Z}, {key::X}},
        {"Star collection on Performance's Z keeps X", {{Button::StarCollection, key::Z}},
         &InputDevice::StarCollectionHeld, {key::X}, {key::Z}},
        {"Up and Down both on W: Down keeps its arrow", {{Button::Up, W}, {Button::Down, W}}, &InputDevice::DownHeld,
         {key::Down}, {W}},
        {"OK on Alt keeps Enter", {{Button::Ok, key::LeftAlt}}, &InputDevice::OkHeld, {key::Return}, {key::LeftAlt}},
        {"Cancel on F3 keeps Esc", {{Button::Cancel, key::F3}}, &InputDevice::CancelHeld, {key::Escape}, {key::F3}},
        {"Performance on F1 keeps Z", {{Button::Performance, key::F1}}, &InputDevice::PerformanceHeld, {key::Z},
         {key::F1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActionKeys keys = kDefaultActionKeys;
        for (const auto& [button, code] : c.chosen) keys[static_cast<std::size_t>(button)] = code;
        InputDevice device(hp.Services());
        device.SetActionKeys(keys);
        for (int code : c.answering) {
            hp.Keyboard().SetKey(code, true);
            EXPECT_TRUE((device.*c.query)()) << "key " << code;
            // Released before the next key is tried; otherwise a silent key would be asked with an
            // answering key still down.
            hp.Keyboard().SetKey(code, false);
        }
        for (int code : c.silent) {
            hp.Keyboard().SetKey(code, true);
            EXPECT_FALSE((device.*c.query)()) << "key " << code;
            hp.Keyboard().SetKey(code, false);
        }
    }
}

class ButtonFileTest : public InputTest {
protected:
    std::string Path() { return dir.File("ipt.ipt"); }
    platform::Files& Files() { return hp.Files(); }
    // Gathers the four stored numbers in file order for a single comparison. spareButton is left
    // out because the file does not hold it.
    ButtonNumbers Assigned(const InputDevice& device) {
        return {device.performanceButton, device.starCollectionButton, device.okButton, device.cancelButton};
    }
    TempDir dir;
};

TEST_F(ButtonFileTest, DefaultsAreWrittenInFileOrder) {
    ASSERT_TRUE(SaveButtonConfig(Input(), Files(), Path()).ok);
    // Each number takes four bytes, lowest byte first, so the 16 bytes carry 0, 1, 3 and 4.
    EXPECT_EQ(ReadBytes(Path()), (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));
}

TEST_F(ButtonFileTest, RoundTripKeepsEveryAssignment) {
    // All four differ from their defaults, so a load that did nothing would be noticed; 11 and 0
    // are the ends of the accepted range.
    Input().performanceButton = 11;
    Input().starCollectionButton = 0;
    Input().okButton = 5;
    Input().cancelButton = 9;
    Input().spareButton = 7;
    ASSERT_TRUE(SaveButtonConfig(Input(), Files(), Path()).ok);
    InputDevice other(hp.Services());
    EXPECT_EQ(LoadButtonConfig(other, Files(), Path()).status, ButtonFileLoad::Status::Loaded);
    EXPECT_EQ(Assigned(other), (ButtonNumbers{11, 0, 5, 9}));
    EXPECT_EQ(other.spareButton, 2) << "the spare button is not stored";
}

// Only what the game itself writes is taken: 16 bytes of four distinct buttons 0..11. Anything
// else is refused whole and the defaults are taken, whatever was assigned before.
TEST_F(ButtonFileTest, AFileTheGameCannotHaveWrittenIsRefusedWhole) {
    // Numbers are signed 32-bit values, lowest byte first: FE FF FF FF gives -2, and 8, 0, 1, 0
    // gives 8 + 65536 = 65544, which would pass as 8 if only the low byte were read. Valid numbers
    // beside a bad one are not kept either.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "holds 0 bytes, not 16"},
        {"two values", {7, 0, 0, 0, 8, 0, 0, 0}, "holds 8 bytes, not 16"},
        {"all zero: OK and Cancel one button", std::vector<std::uint8_t>(16, 0), "two actions share one button"},
        {"button 12", {7, 0, 0, 0, 8, 0, 0, 0, 12, 0, 0, 0, 10, 0, 0, 0}, "button 12 is not one of 0 to 11"},
        {"negative button", {7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}, "button -2 is not"},
        {"high bytes set", {7, 0, 0, 0, 8, 0, 1, 0, 9, 0, 0, 0, 10, 0, 0, 0}, "button 65544 is not"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteBytes(Path(), c.bytes));
        InputDevice device(hp.Services());
        // Set away from the defaults, so finding the defaults afterwards shows that the refused
        // load wrote them.
        device.okButton = 6;
        device.cancelButton = 7;
        const ButtonFileLoad load = LoadButtonConfig(device, Files(), Path());
        EXPECT_EQ(load.status, ButtonFileLoad::Status::Refused) << c.what;
        EXPECT_NE(load.reason.find(c.reason), std::string::npos) << c.what << ": " << load.reason;
        EXPECT_EQ(Assigned(device), kDefaultButtons) << c.what;
    }
}

// A file longer than a button file, or no regular file, is not read whole: nothing is known of
// what it holds, so it is unreadable, which keeps the game from writing over it; the defaults
// are taken.
TEST_F(ButtonFileTest, AFileNotReadWholeIsUnreadable) {
    // The first row begins with 16 bytes that would load as 7, 8, 9 and 10; the extra byte must
    // make the file unreadable, not be cut off.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;  // empty: a folder by the file's name
        const char* reason;
    } cases[] = {
        {"a byte too many", {7, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0, 99}, "it is longer than 16 bytes"},
        {"a long file", std::vector<std::uint8_t>(4096, 1), "it is longer than 16 bytes"},
        {"a folder", {}, "it is not a regular file"},
    };
    for (const auto& c : cases) {
        // Each row gets its own folder, because one needs a directory under the name the others
        // use for a file.
        TempDir own;
        const std::string path = own.File("ipt.ipt");
        if (c.bytes.empty()) std::filesystem::create_directory(path);
        else ASSERT_TRUE(WriteBytes(path, c.bytes));
        InputDevice device(hp.Services());
        device.okButton = 6;
        const ButtonFileLoad load = LoadButtonConfig(device, Files(), path);
        EXPECT_EQ(load.status, ButtonFileLoad::Status::Unreadable) << c.what;
        EXPECT_EQ(load.reason, c.reason) << c.what;
        EXPECT_EQ(Assigned(device), kDefaultButtons) << c.what;
    }
}

TEST_F(ButtonFileTest, MissingFileKeepsTheAssignments) {
    Input().okButton = 6;
    // With no file to judge, the 6 survives; Refused and Unreadable put the defaults in place
    // instead.
    EXPECT_EQ(LoadButtonConfig(Input(), Files(), dir.File("none.ipt")).status, ButtonFileLoad::Status::Missing);
    EXPECT_EQ(Input().okButton, 6);
    EXPECT_FALSE(SaveButtonConfig(Input(), Files(), dir.File("no/such/folder/ipt.ipt")).ok);
}

// A failed write (here a disk that is full) leaves the old file whole.
TEST_F(ButtonFileTest, FailedWriteKeepsTheOldFile) {
    const std::vector<std::uint8_t> old = {5, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
    ASSERT_TRUE(WriteBytes(Path(), old));
    // Differs from the 5 in the old file, so a save writing straight into it would show in the
    // first byte.
    Input().performanceButton = 9;
    {
        // Four bytes are fewer than the 16 a save needs. The inner block ends the limit before the
        // file is read back.
        ScopedFileSizeLimit fullDisk(4);
        EXPECT_FALSE(SaveButtonConfig(Input(), Files(), Path()).ok);
    }
    EXPECT_EQ(ReadBytes(Path()), old);
}

// A failed write says why in the system's words: here a file stands where the button file's folder
// should be, which stops even root.
TEST_F(ButtonFileTest, FailedWriteSaysWhy) {
    ASSERT_TRUE(WriteBytes(dir.File("blocked"), {1}));
    const platform::FileWrite write = SaveButtonConfig(Input(), Files(), dir.File("blocked/ipt.ipt"));
    EXPECT_FALSE(write.ok);
    EXPECT_NE(write.reason.find("Not a directory"), std::string::npos) << write.reason;
    EXPECT_EQ(ReadBytes(dir.File("blocked")), std::vector<std::uint8_t>{1});
}

// A FIFO or a folder by the file's name is refused at once instead of blocking the title.
TEST_F(ButtonFileTest, AFileThatIsNotRegularIsRefusedAtOnce) {
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
    // would hang.
    ASSERT_EQ(mkfifo(Path().c_str(), 0644), 0);
    // Shared with the lambda, so device and load live as long as it does, even if the time limit
    // runs out first.
    auto device = std::make_shared<InputDevice>(hp.Services());
    auto load = std::make_shared<ButtonFileLoad>();
    platform::Files& files = Files();
    const std::string path = Path();
    ASSERT_TRUE(FinishesWithin([device, load, &files, path] { *load = LoadButtonConfig(*device, files, path); }, 2000));
    EXPECT_EQ(load->status, ButtonFileLoad::Status::Unreadable);
    EXPECT_EQ(load->reason, "it is not a regular file");
}

}  // namespace
