#pragma once
#include <array>
#include <cstdint>

#include "platform/input_sources.h"
#include "platform/sdl/sdl_event_sink.h"

typedef struct _SDL_Joystick SDL_Joystick;
typedef struct _SDL_GameController SDL_GameController;

namespace platform {

// The first game controller: the first attached when the game opens its input, else the first
// plugged in later. One that is unplugged is opened again when it (or another) comes back.
// A button that went down since the game's last frame reads held for that frame.
// A device SDL knows the layout of is read by that layout (input_mapping.h); any other joystick
// by its own axes 0 and 1 and its raw button numbers.
class SdlJoystick : public JoystickSource, public SdlEventSink {
public:
    SdlJoystick() = default;
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    bool Open() override;
    bool Attached() const override;
    bool Acquire() override { return Attached(); }
    // Failed while no controller is attached.
    ReadResult Read(JoystickState& state) override;
    void NextFrame() override;
    void StartRumble(const Rumble& rumble) override;

    // True while the device in use is read by its known layout.
    bool IsLaidOut() const { return controller_ != nullptr; }

    void OnEvent(const SDL_Event& event) override;
    void OnWindowDestroyed() override {}

private:
    void OpenDevice(int index);
    void Close();
    void ReadController(JoystickState& state) const;
    void WentDown(int button);

    bool subsystemReady_ = false;
    SDL_GameController* controller_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
    std::int32_t instance_ = -1;
    std::array<bool, 32> wentDown_{};
};

}  // namespace platform
