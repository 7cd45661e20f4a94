/*
 * Each entry pairs a file's bytes with a weak pointer, which finds the PCM while anyone holds it,
 * and a strong one, which keeps it alive within the budget. Play and Add stamp an entry from a
 * rising counter, and Trim drops the strong pointers with the lowest stamps first.
 */
#include "sound/tune_renderings.h"

#include <algorithm>

namespace {

constexpr std::size_t kBytesPerFrame = 2 * sizeof(std::int16_t);

bool Failed(const PcmBuffer& pcm) { return pcm.IsComplete() && pcm.Ready() == 0; }

}  // namespace

std::shared_ptr<const PcmBuffer> TuneRenderings::Find(const std::vector<std::uint8_t>& file) const {
    for (const Rendering& rendering : renderings_) {
        if (*rendering.file == file) return rendering.pcm.lock();
    }
    return nullptr;
}

std::shared_ptr<const PcmBuffer> TuneRenderings::Play(const std::vector<std::uint8_t>& file) {
    // Trimming first releases a failed rendering, so unless someone else holds it the lookup comes
    // back empty.
    Trim();
    for (Rendering& rendering : renderings_) {
        if (*rendering.file != file) continue;
        auto pcm = rendering.pcm.lock();
        if (pcm) rendering.played = ++plays_;
        return pcm;
    }
    return nullptr;
}

void TuneRenderings::Add(std::shared_ptr<const std::vector<std::uint8_t>> file,
                         std::shared_ptr<const PcmBuffer> pcm) {
    std::weak_ptr<const PcmBuffer> weak = pcm;
    renderings_.push_back({std::move(file), std::move(weak), std::move(pcm), ++plays_});
    Trim();
}

void TuneRenderings::Trim() {
    std::size_t bytes = 0;
    for (Rendering& rendering : renderings_) {
        if (rendering.kept && Failed(*rendering.kept)) rendering.kept.reset();
        rendering.keptBytes = rendering.kept ? rendering.kept->Ready() * kBytesPerFrame : 0;
        bytes += rendering.keptBytes;
    }
    // With a budget of 10 and sizes 6, 5 and 4 from oldest to newest, dropping the 6 leaves 9.
    // Since bytes sums only kept entries, one is there to drop whenever the loop runs.
    while (bytes > budgetBytes_) {
        Rendering* oldest = nullptr;
        for (Rendering& rendering : renderings_) {
            if (rendering.kept && (!oldest || rendering.played < oldest->played)) oldest = &rendering;
        }
        bytes -= oldest->keptBytes;
        oldest->kept.reset();
    }
    std::erase_if(renderings_, [](const Rendering& r) { return r.pcm.expired(); });
}
