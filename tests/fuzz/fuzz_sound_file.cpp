// A sound file as the game loads it: recognised by its first bytes, inverted back, a WAVE
// parsed in memory, an Ogg Vorbis decoded through the game's inverting callbacks (streamed
// when it declares more than a megabyte), a MIDI file checked; then played for a moment.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checking_midi_renderer.h"
#include "platform/headless/capture_audio_output.h"
#include "platform/platform.h"
#include "platform/posix_files.h"
#include "sound/sound_bank.h"

namespace {

constexpr const char* kName = "fuzz.sts";
char folder[] = "/tmp/tessaloon-fuzz-sound-XXXXXX";

void RemoveFolder() {
    std::remove((std::string(folder) + "/" + kName).c_str());
    rmdir(folder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Each fuzzing process works in a folder of its own (the sound search starts from the
    // current folder).
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(kName, "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    platform::CaptureAudioOutput output;
    platform::PosixFiles files;
    CheckingMidiRenderer midi;
    platform::Platform services;
    services.audio = &output;
    services.files = &files;
    services.midi = &midi;
    SoundBank bank(services);
    if (bank.Load(kName) && bank.Play(kName, true, true)) {
        output.Pull(4096);
        bank.Stop(kName);
        output.Pull(512);
    }
    bank.Unload(kName);
    return 0;
}
