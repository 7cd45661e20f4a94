#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "sound/pcm_buffer.h"

// The MIDI renderings a loader has made, found again by their file's bytes. Each is alive while
// anything holds it (a voice playing it, a bank's last tune), and this keeps it too, finished or
// still being made, while the PCM of all it keeps fits the budget: over it, the least recently
// played is let go first. A rendering that failed (finished with nothing) is not kept, so the
// tune is tried again once nothing else holds it. Game's thread only.
class TuneRenderings {
public:
    explicit TuneRenderings(std::size_t budgetBytes) : budgetBytes_(budgetBytes) {}

    // The rendering of `file` still alive, played now; empty when there is none.
    std::shared_ptr<const PcmBuffer> Play(const std::vector<std::uint8_t>& file);
    // A new rendering of `file`, played now.
    void Add(std::shared_ptr<const std::vector<std::uint8_t>> file, std::shared_ptr<const PcmBuffer> pcm);
    // The rendering of `file` still alive, without playing it.
    std::shared_ptr<const PcmBuffer> Find(const std::vector<std::uint8_t>& file) const;

private:
    struct Rendering {
        std::shared_ptr<const std::vector<std::uint8_t>> file;
        std::weak_ptr<const PcmBuffer> pcm;
        std::shared_ptr<const PcmBuffer> kept;  // empty once let go
        std::uint64_t played = 0;
        std::size_t keptBytes = 0;  // as last measured: a rendering still being made grows
    };
    // Lets go of what the budget does not allow and forgets the renderings nobody holds.
    void Trim();

    std::size_t budgetBytes_;
    std::uint64_t plays_ = 0;
    std::vector<Rendering> renderings_;
};
