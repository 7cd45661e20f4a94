// The SDL platform's keyboard and controller, fed with events pushed into SDL's queue on the
// dummy video driver, the way the window's event loop hands them over.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "platform/input_sources.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_window.h"

namespace platform {
namespace {

// SDL started on the dummy video driver for one test, shut down after everything made on it.
struct DummySession {
    DummySession() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(0);
    }
    ~DummySession() { SDL_Quit(); }
};

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() {
        window = std::make_unique<SdlWindow>();
        created = window->Create("input test", 1024, 768);
        window->AddEventSink(&keyboard);
        window->AddEventSink(&joystick);
        Pump();
    }

    // What the game's loop does between two frames.
    void Pump() {
        for (int i = 0; i < 100 && window->PollEvent() != WindowEvent::None; ++i) {
        }
    }
    void PushKey(SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void PushButton(SDL_JoystickID which, int button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.which = which;
        event.jbutton.button = static_cast<Uint8>(button);
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    bool KeyHeld(int key) {
        std::array<std::uint8_t, 256> state{};
        if (keyboard.Read(state) != ReadResult::Ok) return false;
        return (state[static_cast<std::size_t>(key)] & 0x80) != 0;
    }
    bool ButtonHeld(int button) {
        JoystickState state;
        if (joystick.Read(state) != ReadResult::Ok) return false;
        return (state.buttons[static_cast<std::size_t>(button)] & 0x80) != 0;
    }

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
        EXPECT_EQ(KeyHeld(key::Z), s.heldThisFrame) << s.what << ", asked twice in the frame";
        EXPECT_FALSE(KeyHeld(key::X)) << s.what;
        keyboard.NextFrame();
    }
}

TEST_F(SdlInputTest, AltEnterIsTheWindowsAndFocusLossLetsGoOfEveryKey) {
    ASSERT_TRUE(created) << SDL_GetError();
    PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    Pump();
    EXPECT_FALSE(KeyHeld(key::Return)) << "the chord's Enter";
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
    keyboard.Acquire();
    EXPECT_FALSE(KeyHeld(key::Up)) << "a key held when the focus went is not held afterwards";
}

// A plain joystick (no known layout) is read by its raw button numbers.
TEST_F(SdlInputTest, ControllerPluggedInLaterIsTakenAndTakenAgainAfterUnplugging) {
    ASSERT_TRUE(created) << SDL_GetError();
    joystick.Open();
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller is attached";
    ASSERT_FALSE(joystick.Attached());
    JoystickState state;
    EXPECT_EQ(joystick.Read(state), ReadResult::Failed);

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 12, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    const SDL_JoystickID first = SDL_JoystickGetDeviceInstanceID(index);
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
    const SDL_JoystickID second = SDL_JoystickGetDeviceInstanceID(again);
    Pump();
    ASSERT_TRUE(joystick.Attached()) << "plugged back in";
    PushButton(first, 7, true);
    PushButton(second, 3, true);
    Pump();
    EXPECT_FALSE(ButtonHeld(7)) << "events of the unplugged controller";
    EXPECT_TRUE(ButtonHeld(3));
    SDL_JoystickDetachVirtual(again);
}

}  // namespace
}  // namespace platform
