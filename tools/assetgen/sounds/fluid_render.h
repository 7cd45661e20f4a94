#pragma once
#include <string>

#include "pcm.h"
#include "score.h"

namespace assetgen {

// Silences FluidSynth's chatter and lets it fill its shared tables (it does so when the first
// synthesiser is made, and two threads doing that at once get different sounds). Call once,
// before rendering starts on any thread.
void PrepareSynthesiser();

// Renders a score through FluidSynth with a General MIDI soundfont at 44,100 Hz stereo, with
// fixed settings and events placed at exact sample positions, so every run gives the same
// samples. A loop gets what rings past its end folded back onto its start (seamless when
// repeated); a piece played once keeps a faded ring-out after its last bar.
bool RenderScore(const Score& score, const std::string& soundfont, Pcm& out, std::string& error);

}  // namespace assetgen
