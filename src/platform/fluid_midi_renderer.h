#pragma once
#include <mutex>
#include <string>

#include "platform/midi_renderer.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace platform {

// Plays MIDI files through FluidSynth with the system's General MIDI soundfont. The soundfont
// is opened at the first check or render; when there is none, every one fails with a reason
// that is also written once to standard error, because a tune must never go silently missing.
// Each render has a synthesiser of its own, so the output depends on the file alone.
class FluidMidiRenderer : public MidiRenderer {
public:
    // Empty: the first of the system's default soundfonts that exists.
    explicit FluidMidiRenderer(std::string soundfontPath = {});
    ~FluidMidiRenderer() override;
    FluidMidiRenderer(const FluidMidiRenderer&) = delete;
    FluidMidiRenderer& operator=(const FluidMidiRenderer&) = delete;

    bool Check(const std::uint8_t* data, std::size_t size, std::string& error) override;
    bool Render(const std::uint8_t* data, std::size_t size, MidiSink& sink, std::string& error) override;

    // The path a renderer built without one uses, or empty when none of them exists.
    static std::string DefaultSoundfont();

private:
    bool Prepare(std::string& error);

    std::mutex mutex_;
    std::string soundfontPath_;
    bool prepared_ = false;
    bool reported_ = false;
    std::string prepareError_;
    _fluid_hashtable_t* settings_ = nullptr;
    // Keeps the soundfont's samples loaded, so that every render's fresh synthesiser finds them
    // in FluidSynth's sample cache instead of reading the file again.
    _fluid_synth_t* keeper_ = nullptr;
};

}  // namespace platform
