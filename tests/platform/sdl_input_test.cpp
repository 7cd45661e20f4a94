// The SDL platform's keyboard and controller, fed with events pushed into SDL's queue on the
// dummy video driver, the way the window's event loop hands them over.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "input/input_device.h"
#include "platform/input_sources.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

// SDL started on the dummy video driver for one test, shut down after everything made on it.
struct DummySession {
    // The hint has to be set before the video subsystem starts, because SDL picks its driver then.
    // SDL_Init(0) asks for no subsystem, so that choice is still open afterwards.
    DummySession() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(0);
    }
    ~DummySession() { SDL_Quit(); }
};

// Connects a keyboard and a joystick to one window as event sinks. A test queues events, calls
// Pump to hand them over, reads the result with KeyHeld or ButtonHeld, and calls NextFrame on the
// device to end the frame.
class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        window = std::make_unique<SdlWindow>();
        // ASSERT cannot be used in a constructor, so the result is kept and checked at the start
        // of each test or in the derived fixture's SetUp.
        created = window->Create("input test", 1024, 768);
        window->AddEventSink(&keyboard);
        window->AddEventSink(&joystick);
        Pump();
    }

    // What the game's loop does between two frames.
    void Pump() {
        // The limit of 100 events keeps the test from hanging if the queue never runs dry.
        for (int i = 0; i < 100 && window->PollEvent() != WindowEvent::None; ++i) {
        }
    }
    // Queues the event alone: SDL's own table of held keys does not change, so a key reads as held
    // only if the keyboard follows the events.
    void PushKey(SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        // SDL_PushEvent gives 1 for a queued event, 0 for a filtered one and a negative number for
        // an error.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Here which is an instance id, not a device index, so an event can also be sent in the name
    // of a controller that is already unplugged.
    void PushButton(SDL_JoystickID which, int button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.which = which;
        event.jbutton.button = static_cast<Uint8>(button);
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // A failed read counts as not held, so false may also mean that the keyboard is not acquired.
    // The bit 0x80 marks a held key.
    bool KeyHeld(int key) {
        std::array<std::uint8_t, 256> state{};
        if (keyboard.Read(state) != ReadResult::Ok) return false;
        return (state[static_cast<std::size_t>(key)] & 0x80) != 0;
    }
    // Like KeyHeld, this turns a failed read into false, so it also answers false while no
    // controller is attached.
    bool ButtonHeld(int button) {
        JoystickState state;
        if (joystick.Read(state) != ReadResult::Ok) return false;
        return (state.buttons[static_cast<std::size_t>(button)] & 0x80) != 0;
    }

    // Members are destroyed in reverse order: the window goes before the two sinks it was given,
    // and the session's SDL_Quit runs last. Declaring session lower down would shut SDL down while
    // the others still exist.
    DummySession session;
    SdlKeyboard keyboard;
    SdlJoystick joystick;
    std::unique_ptr<SdlWindow> window;
    bool created = false;
};

TEST_F(SdlInputTest, KeysFollowTheirEventsAndTapsLastOneFrame) {
    ASSERT_TRUE(created) << SDL_GetError();
    ASSERT_TRUE(keyboard.Open());
    struct Step {
        const char* what;
        bool down, up;  // events pushed before the frame
        bool heldThisFrame;
    };
    // Each row is one frame, and the rows depend on each other: "still held" pushes nothing and
    // relies on the press of the row before. In a tap both events arrive before the read, yet the
    // key must count as held for that one frame.
    const Step steps[] = {
        {"nothing yet", false, false, false},
        {"tap between two frames", true, true, true},
        {"the frame after the tap", false, false, false},
        {"pressed", true, false, true},
        {"still held", false, false, true},
        {"released", false, true, false},
        {"released and tapped again", true, true, true},
        {"and gone", false, false, false},
    };
    for (const Step& s : steps) {
        if (s.down) PushKey(SDL_SCANCODE_Z, true);
        if (s.up) PushKey(SDL_SCANCODE_Z, false);
        Pump();
        EXPECT_EQ(KeyHeld(key::Z), s.heldThisFrame) << s.what;
        // Reading must not use up the tap; it is NextFrame below that ends it.
        EXPECT_EQ(KeyHeld(key::Z), s.heldThisFrame) << s.what << ", asked twice in the frame";
        EXPECT_FALSE(KeyHeld(key::X)) << s.what;
        keyboard.NextFrame();
    }
}

TEST_F(SdlInputTest, AltEnterIsTheWindowsAndFocusLossLetsGoOfEveryKey) {
    ASSERT_TRUE(created) << SDL_GetError();
    // The modifier carried by the Enter event is enough to make the chord, so no event for the Alt
    // key itself is sent.
    PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    Pump();
    EXPECT_FALSE(KeyHeld(key::Return)) << "the chord's Enter";
    // A release whose press was withheld from the game must not be taken for a tap, which would
    // report Enter as held for this frame.
    PushKey(SDL_SCANCODE_RETURN, false);
    Pump();
    EXPECT_FALSE(KeyHeld(key::Return)) << "released before the game's next frame";
    keyboard.NextFrame();

    PushKey(SDL_SCANCODE_UP, true);
    Pump();
    ASSERT_TRUE(KeyHeld(key::Up));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    Pump();
    std::array<std::uint8_t, 256> state{};
    EXPECT_EQ(keyboard.Read(state), ReadResult::NotAcquired);
    // Acquire has to come before the check, because KeyHeld also answers false for a failed read
    // and the check would then pass whatever the key's state.
    keyboard.Acquire();
    EXPECT_FALSE(KeyHeld(key::Up)) << "a key held when the focus went is not held afterwards";
}

// A plain joystick (no known layout) is read by its raw button numbers.
TEST_F(SdlInputTest, ControllerPluggedInLaterIsTakenAndTakenAgainAfterUnplugging) {
    ASSERT_TRUE(created) << SDL_GetError();
    joystick.Open();
    // A real controller could be taken in place of the virtual one, and the result would depend on
    // the machine.
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller is attached";
    ASSERT_FALSE(joystick.Attached());
    JoystickState state;
    EXPECT_EQ(joystick.Read(state), ReadResult::Failed);

    // Two axes, twelve buttons and no hat. The call returns a device index, which another device
    // can take over later, so the instance id that PushButton needs is fetched straight away.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID first = SDL_JoystickGetDeviceInstanceID(index);
    // Pump delivers SDL's notice of the new device, and the joystick attaches itself on seeing it.
    Pump();
    ASSERT_TRUE(joystick.Attached()) << "plugged in after the input was opened";

    PushButton(first, 5, true);
    PushButton(first, 5, false);
    Pump();
    EXPECT_TRUE(ButtonHeld(5)) << "a tap between two frames";
    EXPECT_FALSE(ButtonHeld(4));
    joystick.NextFrame();
    EXPECT_FALSE(ButtonHeld(5)) << "the frame after the tap";

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Pump();
    EXPECT_FALSE(joystick.Attached());
    EXPECT_EQ(joystick.Read(state), ReadResult::Failed);

    const int again = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12, 0);
    ASSERT_GE(again, 0) << SDL_GetError();
    // SDL gives a new instance id on each connection, so second differs from first even if the
    // device index is the same again.
    const SDL_JoystickID second = SDL_JoystickGetDeviceInstanceID(again);
    Pump();
    ASSERT_TRUE(joystick.Attached()) << "plugged back in";
    // This event carries the old id and must be ignored, while the next one carries the current id
    // and must count.
    PushButton(first, 7, true);
    PushButton(second, 3, true);
    Pump();
    EXPECT_FALSE(ButtonHeld(7)) << "events of the unplugged controller";
    EXPECT_TRUE(ButtonHeld(3));
    SDL_JoystickDetachVirtual(again);
}

// What a virtual controller's motors were told, through SDL's callback.
std::vector<std::array<Uint16, 2>> gMotorCalls;

// SDL calls this as the device's rumble function, and 0 reports success. The calls go into a
// global list, which SetUp empties so that one test does not see another's.
int RecordMotors(void*, Uint16 low, Uint16 high) {
    gMotorCalls.push_back({low, high});
    return 0;
}

// A virtual device SDL knows as a game controller, every button and axis of the standard layout
// present, so its raw numbers are SDL's own button and axis numbers.
int AttachLaidOutController() {
    // Zeroed first, so that the callbacks not set below stay null.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each button or axis present, counted from bit 0. With SDL's six axes, the axis
    // mask comes to 64 - 1 = 63, bits 0 to 5.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "laid-out test pad";
    desc.Rumble = RecordMotors;
    return SDL_JoystickAttachVirtualEx(&desc);
}

// Drives virtual devices through SDL's own calls instead of mostly pushing events, so SDL's
// mapping from raw numbers to the standard layout is part of what is tested. Attaching a device
// and calling Pump must come before Device or Read.
class SdlControllerTest : public SdlInputTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(created) << SDL_GetError();
        // The dummy driver's window never has the focus, without which SDL drops a device's input.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Open runs while no virtual device exists, so in these tests the controller always
        // arrives later, through Pump.
        joystick.Open();
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller is attached";
        gMotorCalls.clear();
    }
    // Counts down because detaching a device moves the later ones to lower indices; counting up
    // would skip some. It also runs after a skipped SetUp, where the virtual check leaves a real
    // controller alone.
    void TearDown() override {
        for (int i = SDL_NumJoysticks(); i-- > 0;)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    }
    // The device SDL has open for the game, to move its virtual buttons and sticks.
    SDL_Joystick* Device() { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0)); }
    // ASSERT cannot be used in a function that returns a value, so a failed read is recorded and
    // the test goes on with the state as it is.
    JoystickState Read() {
        JoystickState state;
        EXPECT_EQ(joystick.Read(state), ReadResult::Ok);
        return state;
    }
    // Lists the held buttons in ascending order, so comparing the whole list also shows that no
    // other button is down.
    std::vector<int> HeldButtons(const JoystickState& state) {
        std::vector<int> held;
        for (std::size_t i = 0; i < state.buttons.size(); ++i)
            if (state.buttons[i] & 0x80) held.push_back(static_cast<int>(i));
        return held;
    }
    // The game's input over this keyboard and controller.
    std::unique_ptr<InputDevice> GameInput() {
        // The input device works on the fixture's own keyboard and joystick, so it must not
        // outlive the test.
        Platform services;
        services.keyboard = &keyboard;
        services.joystick = &joystick;
        return std::make_unique<InputDevice>(services);
    }
};

TEST_F(SdlControllerTest, StandardLayoutLandsOnTheGamesButtonsAndAxes) {
    ASSERT_GE(AttachLaidOutController(), 0) << SDL_GetError();
    Pump();
    ASSERT_TRUE(joystick.Attached());
    ASSERT_TRUE(joystick.IsLaidOut());
    // SDL finds a joystick by instance id only once it is open, so this depends on the Pump above
    // having let the joystick open it.
    SDL_Joystick* device = Device();
    ASSERT_NE(device, nullptr);
    auto input = GameInput();
    using Query = bool (InputDevice::*)();
    // A virtual trigger's raw axis rests at -32768; SDL puts -32768..32767 onto the trigger's
    // 0..32767, raw 1 onto 16384 (half way) and raw 0 onto 16383.
    struct Case {
        const char* what;
        bool isAxis;
        int index;  // SDL_GameControllerButton or SDL_GameControllerAxis
        int value;  // for an axis
        std::vector<int> buttons;
        // Full deflection is 1000 either way, with left and up negative.
        int x, y;
        Query action;  // what it does with the default assignment; null: no button of the game
    };
    // The game's numbers differ from SDL's: SDL counts Y as 3 and Start as 6, while the game wants
    // 5 and 3, so passing raw numbers through would fail here.
    const Case cases[] = {
        {"south", false, SDL_CONTROLLER_BUTTON_A, 0, {0}, 0, 0, &InputDevice::PerformanceHeld},
        {"east", false, SDL_CONTROLLER_BUTTON_B, 0, {1}, 0, 0, &InputDevice::StarCollectionHeld},
        {"west", false, SDL_CONTROLLER_BUTTON_X, 0, {2}, 0, 0, nullptr},
        {"Start", false, SDL_CONTROLLER_BUTTON_START, 0, {3}, 0, 0, &InputDevice::OkHeld},
        {"Back", false, SDL_CONTROLLER_BUTTON_BACK, 0, {4}, 0, 0, &InputDevice::CancelHeld},
        {"north", false, SDL_CONTROLLER_BUTTON_Y, 0, {5}, 0, 0, nullptr},
        {"left shoulder", false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, {6}, 0, 0, nullptr},
        {"right shoulder", false, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, {7}, 0, 0, nullptr},
        {"left trigger", true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, {8}, 0, 0, nullptr},
        {"right trigger at half", true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, {9}, 0, 0, nullptr},
        {"right trigger short of half", true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, {}, 0, 0, nullptr},
        {"left stick click", false, SDL_CONTROLLER_BUTTON_LEFTSTICK, 0, {10}, 0, 0, nullptr},
        {"right stick click", false, SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0, {11}, 0, 0, nullptr},
        {"guide", false, SDL_CONTROLLER_BUTTON_GUIDE, 0, {12}, 0, 0, nullptr},
        {"misc", false, SDL_CONTROLLER_BUTTON_MISC1, 0, {13}, 0, 0, nullptr},
        {"paddle 1", false, SDL_CONTROLLER_BUTTON_PADDLE1, 0, {14}, 0, 0, nullptr},
        {"paddle 4", false, SDL_CONTROLLER_BUTTON_PADDLE4, 0, {17}, 0, 0, nullptr},
        {"D-pad up", false, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, {}, 0, -1000, &InputDevice::UpHeld},
        {"D-pad down", false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, {}, 0, 1000, &InputDevice::DownHeld},
        {"D-pad left", false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, {}, -1000, 0, &InputDevice::LeftHeld},
        {"D-pad right", false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, {}, 1000, 0, &InputDevice::RightHeld},
        {"left stick left", true, SDL_CONTROLLER_AXIS_LEFTX, -32768, {}, -1000, 0, &InputDevice::LeftHeld},
        {"left stick right", true, SDL_CONTROLLER_AXIS_LEFTX, 32767, {}, 1000, 0, &InputDevice::RightHeld},
        {"left stick up", true, SDL_CONTROLLER_AXIS_LEFTY, -32768, {}, 0, -1000, &InputDevice::UpHeld},
        {"left stick down", true, SDL_CONTROLLER_AXIS_LEFTY, 32767, {}, 0, 1000, &InputDevice::DownHeld},
        {"right stick", true, SDL_CONTROLLER_AXIS_RIGHTX, 32767, {}, 0, 0, nullptr},
        {"right stick up", true, SDL_CONTROLLER_AXIS_RIGHTY, -32768, {}, 0, 0, nullptr},
    };
    // Each row is checked against this whole list, so an input that sets off a second action fails
    // too, and a row with a null action expects false from all of them.
    const Query actions[] = {&InputDevice::UpHeld,          &InputDevice::DownHeld, &InputDevice::LeftHeld,
                             &InputDevice::RightHeld,       &InputDevice::PerformanceHeld,
                             &InputDevice::StarCollectionHeld, &InputDevice::OkHeld, &InputDevice::CancelHeld};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = [&](bool on) {
            // Back and Guide share the numbers 4 and 5 with the trigger axes, so this is true for
            // them as well, but rest is used only when isAxis is set.
            const bool trigger = c.index == SDL_CONTROLLER_AXIS_TRIGGERLEFT || c.index == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            const int rest = trigger ? -32768 : 0;
            if (c.isAxis) SDL_JoystickSetVirtualAxis(device, c.index, static_cast<Sint16>(on ? c.value : rest));
            else SDL_JoystickSetVirtualButton(device, c.index, on ? 1 : 0);
            Pump();
            // Ending the frame clears any tap just noted, so the reads that follow see what is
            // still held, not what was pressed and let go.
            joystick.NextFrame();
        };
        set(true);
        const JoystickState state = Read();
        EXPECT_EQ(HeldButtons(state), c.buttons);
        EXPECT_EQ(state.x, c.x);
        EXPECT_EQ(state.y, c.y);
        // Unary * binds tighter than .*, so this calls the action on the InputDevice that input
        // points to.
        for (Query action : actions) EXPECT_EQ((*input.*action)(), action == c.action);
        set(false);
        EXPECT_TRUE(HeldButtons(Read()).empty()) << "let go";
    }
}

TEST_F(SdlControllerTest, DPadStandsOverTheStickAndTapsBetweenFramesCount) {
    ASSERT_GE(AttachLaidOutController(), 0) << SDL_GetError();
    Pump();
    SDL_Joystick* device = Device();
    ASSERT_NE(device, nullptr);
    SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    Pump();
    // Adding stick and D-pad would give 0, so -1000 shows that the D-pad replaces the stick.
    EXPECT_EQ(Read().x, -1000) << "the D-pad against the stick";
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
    Pump();
    EXPECT_EQ(Read().x, 1000) << "the stick once the D-pad is let go";

    const struct {
        const char* what;
        bool isAxis;
        // value presses the control, rest lets it go, and button is the game's number expected for
        // it.
        int index, value, rest, button;
    } taps[] = {
        {"south", false, SDL_CONTROLLER_BUTTON_A, 1, 0, 0},
        {"Start", false, SDL_CONTROLLER_BUTTON_START, 1, 0, 3},
        {"right trigger", true, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, -32768, 9},
    };
    // The stick is still pushed right from above, which has no effect here because HeldButtons
    // looks at buttons alone.
    for (const auto& t : taps) {
        SCOPED_TRACE(t.what);
        auto set = [&](int v) {
            if (t.isAxis) SDL_JoystickSetVirtualAxis(device, t.index, static_cast<Sint16>(v));
            else SDL_JoystickSetVirtualButton(device, t.index, static_cast<Uint8>(v));
        };
        set(t.value);
        // The press needs a Pump of its own: a virtual device reports its state when SDL updates
        // it, so setting and resetting it in between would leave no change to report.
        Pump();
        set(t.rest);
        Pump();
        EXPECT_EQ(HeldButtons(Read()), std::vector<int>{t.button}) << "down and up between two frames";
        joystick.NextFrame();
        EXPECT_TRUE(HeldButtons(Read()).empty()) << "the frame after";
    }
    // The device's raw button 6 is its Start: the game's button 3, not 6.
    PushButton(SDL_JoystickInstanceID(device), 6, true);
    Pump();
    EXPECT_EQ(HeldButtons(Read()), std::vector<int>{3});
}

TEST_F(SdlControllerTest, PlainJoystickKeepsItsRawNumbers) {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    Pump();
    ASSERT_TRUE(joystick.Attached());
    EXPECT_FALSE(joystick.IsLaidOut());
    SDL_Joystick* device = Device();
    ASSERT_NE(device, nullptr);
    for (int b = 0; b < 12; ++b) {
        SDL_JoystickSetVirtualButton(device, b, 1);
        Pump();
        EXPECT_EQ(HeldButtons(Read()), std::vector<int>{b}) << "raw button " << b;
        SDL_JoystickSetVirtualButton(device, b, 0);
        Pump();
        // Without this the tap of button b would still count in the next pass, and the list would
        // hold two buttons instead of one.
        joystick.NextFrame();
    }
    const struct {
        int axis, value, x, y;
    } axes[] = {{0, -32768, -1000, 0}, {0, 32767, 1000, 0}, {1, -32768, 0, -1000}, {1, 32767, 0, 1000}};
    for (const auto& a : axes) {
        SDL_JoystickSetVirtualAxis(device, a.axis, static_cast<Sint16>(a.value));
        Pump();
        const JoystickState state = Read();
        EXPECT_EQ(state.x, a.x) << "axis " << a.axis << " at " << a.value;
        EXPECT_EQ(state.y, a.y) << "axis " << a.axis << " at " << a.value;
        // The next row's Pump delivers this centring together with the new value, so x is back at
        // 0 by the time axis 1 is tested.
        SDL_JoystickSetVirtualAxis(device, a.axis, 0);
    }
}

// Whether a device is laid out has to be decided afresh at each attachment; an answer kept from
// the plain joystick would fail after the swap.
TEST_F(SdlControllerTest, SwappingAPlainJoystickForAControllerWhilePlaying) {
    const int plain = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12, 0);
    ASSERT_GE(plain, 0) << SDL_GetError();
    Pump();
    ASSERT_TRUE(joystick.Attached());
    EXPECT_FALSE(joystick.IsLaidOut());
    ASSERT_EQ(SDL_JoystickDetachVirtual(plain), 0) << SDL_GetError();
    Pump();
    EXPECT_FALSE(joystick.Attached());

    ASSERT_GE(AttachLaidOutController(), 0) << SDL_GetError();
    Pump();
    ASSERT_TRUE(joystick.Attached()) << "a controller plugged in while playing";
    EXPECT_TRUE(joystick.IsLaidOut());
    SDL_JoystickSetVirtualButton(Device(), SDL_CONTROLLER_BUTTON_BACK, 1);
    Pump();
    EXPECT_EQ(HeldButtons(Read()), std::vector<int>{4});
    // Index 0 is the controller, since the plain joystick is gone and SetUp skips the test if a
    // real one is attached.
    ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
    Pump();
    EXPECT_FALSE(joystick.Attached()) << "and unplugged";
}

TEST_F(SdlControllerTest, RumbleReachesTheMotorsAndStopsWhenItsTimeIsUp) {
    ASSERT_GE(AttachLaidOutController(), 0) << SDL_GetError();
    Pump();
    ASSERT_TRUE(joystick.Attached());
    // The values are the low and high motor strengths and the length in milliseconds.
    joystick.StartRumble({0x4000, 0x8000, 1});
    ASSERT_EQ(gMotorCalls.size(), 1u);
    EXPECT_EQ(gMotorCalls[0], (std::array<Uint16, 2>{0x4000, 0x8000}));
    // SDL ends a rumble while updating its joysticks, so the wait must outlast the 1 ms and a Pump
    // must follow before the stopping call of 0, 0 appears.
    SDL_Delay(20);
    Pump();
    ASSERT_EQ(gMotorCalls.size(), 2u) << "SDL stops the motors after the rumble's length";
    EXPECT_EQ(gMotorCalls[1], (std::array<Uint16, 2>{0, 0}));

    ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0);
    Pump();
    joystick.StartRumble({0x4000, 0x8000, 100});
    EXPECT_EQ(gMotorCalls.size(), 2u) << "nothing to shake once unplugged";
}

}  // namespace
}  // namespace platform
