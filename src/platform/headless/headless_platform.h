#pragma once
#include <string>

#include "platform/fluid_midi_renderer.h"
#include "platform/headless/capture_audio_output.h"
#include "platform/headless/display_list_renderer.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/manual_clock.h"
#include "platform/headless/scripted_input.h"
#include "platform/platform.h"
#include "platform/posix_files.h"
#include "platform/sdl_image_codec.h"
#include "platform/ttf_font_rasterizer.h"

namespace platform {

// Everything tests and tools run the game on: no display, no real time, scripted input,
// but the real image decoder, fonts and files.
class HeadlessPlatform {
public:
    HeadlessPlatform() = default;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Platform Services();

    ManualClock& Clock() { return clock_; }
    HeadlessWindow& Window() { return window_; }
    DisplayListRenderer& Renderer() { return renderer_; }
    ScriptedKeyboard& Keyboard() { return keyboard_; }
    ScriptedJoystick& Joystick() { return joystick_; }
    SdlImageCodec& Images() { return images_; }
    TtfFontRasterizer& Fonts() { return fonts_; }
    PosixFiles& Files() { return files_; }
    // What the game mixed; pulled by whoever drives the frames.
    CaptureAudioOutput& Audio() { return audio_; }

    // Writes a picture as a PNG file; false when it cannot be encoded or written.
    bool SavePng(const Image& image, const std::string& path);

private:
    ManualClock clock_;
    HeadlessWindow window_;
    DisplayListRenderer renderer_;
    ScriptedKeyboard keyboard_;
    ScriptedJoystick joystick_;
    SdlImageCodec images_;
    TtfFontRasterizer fonts_;
    PosixFiles files_;
    CaptureAudioOutput audio_;
    FluidMidiRenderer midi_;
};

}  // namespace platform
