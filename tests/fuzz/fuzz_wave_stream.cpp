// A large WAVE sound read as a stream: its header piece by piece in the loader's order, then
// its samples read ahead while it plays, looping.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "memory_stream.h"
#include "platform/headless/capture_audio_output.h"
#include "sound/clip_loader.h"
#include "sound/clip_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    ClipLoader loader(nullptr);
    auto* stream = new MemoryStream(bytes);
    std::shared_ptr<SoundClip> clip;
    const SoundResult result = loader.LoadFromStream(stream, clip);
    stream->Release();
    if (!SoundSucceeded(result) || !clip) return 0;

    platform::CaptureAudioOutput output;
    ClipPlayer player(&output);
    clip->SetRepeats(2);
    if (player.Play(clip, true)) output.Pull(8192);
    player.Shutdown();
    return 0;
}
