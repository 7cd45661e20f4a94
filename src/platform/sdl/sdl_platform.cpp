/*
 * Builds the SDL-backed parts as one block, connects three of them to the window's events and
 * hands out pointers to them. The pointers from Services belong to this object and are good only
 * while it lives.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include "platform/fluid_midi_renderer.h"
#include "platform/posix_files.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_joystick.h"
#include "platform/sdl/sdl_keyboard.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl_image_codec.h"
#include "platform/ttf_font_rasterizer.h"

namespace platform {
namespace {

// Starts SDL before every other part and shuts it down after them.
struct Session {
    Session() {
        SDL_SetMainReady();
        // Starts no subsystem; the audio output and the joystick, for example, start their own.
        SDL_Init(0);
    }
    ~Session() { SDL_Quit(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

}  // namespace

// The order of the members matters: they are built from the top down and destroyed in reverse. So
// session outlives the rest, and renderer, which is made from window, goes before it.
struct SdlPlatform::Parts {
    Session session;
    SdlClock clock;
    SdlWindow window;
    SdlRenderer renderer{window};
    SdlKeyboard keyboard;
    SdlJoystick joystick;
    SdlImageCodec images;
    TtfFontRasterizer fonts;
    PosixFiles files;
    SdlAudioOutput audio;
    FluidMidiRenderer midi;
};

SdlPlatform::SdlPlatform() : parts_(std::make_unique<Parts>()) {
    parts_->window.AddEventSink(&parts_->renderer);
    parts_->window.AddEventSink(&parts_->keyboard);
    parts_->window.AddEventSink(&parts_->joystick);
}

// Defined here because unique_ptr needs the complete Parts to delete it.
SdlPlatform::~SdlPlatform() = default;

std::string SdlPlatform::DisplayRefusal() { return parts_->window.DisplayRefusal(); }

Platform SdlPlatform::Services() {
    Platform services;
    services.window = &parts_->window;
    services.clock = &parts_->clock;
    services.renderer = &parts_->renderer;
    services.images = &parts_->images;
    services.fonts = &parts_->fonts;
    services.keyboard = &parts_->keyboard;
    services.joystick = &parts_->joystick;
    services.files = &parts_->files;
    services.audio = &parts_->audio;
    services.midi = &parts_->midi;
    return services;
}

}  // namespace platform
