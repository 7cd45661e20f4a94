// A MIDI file that passes the structure check, played by the synthesiser as the game plays its
// tunes. The sink stops the render after a quarter of a second, so each input costs little.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fluid_midi_renderer.h"

namespace {

class ShortSink : public platform::MidiSink {
public:
    bool Append(const std::int16_t*, std::size_t frames) override {
        frames_ += frames;
        return frames_ < 11025;
    }
    void SequenceEnded() override {}

private:
    std::size_t frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::FluidMidiRenderer renderer("");
    std::string error;
    if (!renderer.Check(data, size, error)) return 0;
    ShortSink sink;
    renderer.Render(data, size, sink, error);
    return 0;
}
