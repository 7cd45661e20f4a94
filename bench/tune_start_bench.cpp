// How long a MIDI tune takes to start now that it is rendered at its first play: for each
// tune file named (a game .sts file, inverted, or a plain .mid), the time from the start of its
// rendering to the first batch of frames the mixer can play, and the whole rendering.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fluid_midi_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

class TimingSink : public platform::MidiSink {
public:
    bool Append(const std::int16_t*, std::size_t count) override {
        if (frames == 0) first = Clock::now();
        frames += count;
        return true;
    }
    void SequenceEnded() override {}

    Clock::time_point first;
    std::size_t frames = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tune_start_bench TUNE.sts|TUNE.mid ...\n");
        return 2;
    }
    platform::FluidMidiRenderer renderer;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), {});
        // The game's files are stored inverted.
        if (file.size() >= 4 && file[0] == static_cast<std::uint8_t>(~'M'))
            for (auto& b : file) b = static_cast<std::uint8_t>(~b);
        std::string error;
        // The soundfont is loaded at start by the warm-up, not at the tune's first play.
        if (!renderer.Check(file.data(), file.size(), error)) {
            std::fprintf(stderr, "tune_start_bench: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        TimingSink sink;
        const Clock::time_point start = Clock::now();
        if (!renderer.Render(file.data(), file.size(), sink, error)) {
            std::fprintf(stderr, "tune_start_bench: %s: %s\n", argv[i], error.c_str());
            return 1;
        }
        const Clock::time_point end = Clock::now();
        std::printf("%s first_batch %.1f ms whole %.0f ms sound %.1f s\n", argv[i], Milliseconds(start, sink.first),
                    Milliseconds(start, end), static_cast<double>(sink.frames) / 44100.0);
    }
    return 0;
}
