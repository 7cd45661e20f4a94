#pragma once

namespace platform {

class Window;
class Clock;
class Renderer;
class ImageCodec;
class FontRasterizer;
class KeyboardSource;
class JoystickSource;
class AudioOutput;
class MidiRenderer;
class Files;

// The services the game is given; owned by whoever built the platform.
struct Platform {
    Window* window = nullptr;
    Clock* clock = nullptr;
    Renderer* renderer = nullptr;
    ImageCodec* images = nullptr;
    FontRasterizer* fonts = nullptr;
    KeyboardSource* keyboard = nullptr;
    JoystickSource* joystick = nullptr;
    AudioOutput* audio = nullptr;
    MidiRenderer* midi = nullptr;
    Files* files = nullptr;
};

}  // namespace platform
