// The replay runner's input scripts. What it accepts must give inputs within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReplayScript script;
    std::string error;
    if (!script.Parse(text, error)) {
        // A refused script is an ordinary outcome, but the refusal must carry a message.
        if (error.empty()) std::abort();
        return 0;
    }
    // Asks for frames 0 to 63 whatever the script covers, so frames it never mentions must also
    // give inputs in range.
    for (int frame = 0; frame < 64; ++frame) {
        const FrameInput input = script.InputFor(frame);
        for (int button : input.buttons)
            if (button < 0 || button > 31) std::abort();
        // An axis value counts only when its flag is set; -1000 and 1000 themselves pass.
        if ((input.hasX && (input.joyX < -1000 || input.joyX > 1000)) ||
            (input.hasY && (input.joyY < -1000 || input.joyY > 1000)))
            std::abort();
    }
    return 0;
}
