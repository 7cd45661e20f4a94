#pragma once
#include <array>
#include <cstdint>

namespace platform {

// Key codes are the game's own scan-code numbering.
namespace key {
constexpr int Escape = 0x01;
constexpr int Return = 0x1C;
constexpr int Z = 0x2C;
constexpr int X = 0x2D;
constexpr int C = 0x2E;
constexpr int LeftAlt = 0x38;
constexpr int F1 = 0x3B;
constexpr int F2 = 0x3C;
constexpr int F3 = 0x3D;
constexpr int F12 = 0x58;
constexpr int RightAlt = 0xB8;
constexpr int Up = 0xC8;
constexpr int Left = 0xCB;
constexpr int Right = 0xCD;
constexpr int Down = 0xD0;
}  // namespace key

enum class ReadResult { Ok, NotAcquired, Failed };

class KeyboardSource {
public:
    virtual ~KeyboardSource() = default;
    virtual bool Open() = 0;
    virtual bool Acquire() = 0;
    // state[k] has bit 7 set while key k is held, and also when k went down since the last
    // NextFrame even if it is already up again: a tap between two frames is not lost.
    virtual ReadResult Read(std::array<std::uint8_t, 256>& state) = 0;
    // The game has read its frame: keys that went down and up again stop counting as held.
    virtual void NextFrame() {}
};

struct JoystickState {
    int x = 0;  // -1000..1000
    int y = 0;  // -1000..1000
    std::array<std::uint8_t, 32> buttons{};  // bit 7 set while held
};

// Shaking a controller: the strengths of its heavy (low) and light (high) motor, 0..65535.
struct Rumble {
    std::uint16_t lowMotor = 0;
    std::uint16_t highMotor = 0;
    std::uint32_t milliseconds = 0;
};

class JoystickSource {
public:
    virtual ~JoystickSource() = default;
    // Opens the first attached game controller, if any.
    virtual bool Open() = 0;
    virtual bool Attached() const = 0;
    virtual bool Acquire() = 0;
    // Buttons as the keyboard's keys: one that went down since the last NextFrame reads held.
    virtual ReadResult Read(JoystickState& state) = 0;
    virtual void NextFrame() {}
    // Replaces any shaking still going on; nothing happens without a controller that has motors.
    virtual void StartRumble(const Rumble& rumble) = 0;
};

}  // namespace platform
