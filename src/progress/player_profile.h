#pragma once
#include <cstdint>
#include <string>

#include "gfx/text_font.h"
#include "gfx/texture.h"
#include "progress/note_status.h"

class GraphicsDevice;

// Star arithmetic stops at the ends of the 32-bit range instead of wrapping round.
int SaturatingAdd(int a, std::int64_t b);

// What the player has earned for the whole run: stars, note power, and the poet's sprite sheet.
class PlayerProfile {
public:
    explicit PlayerProfile(GraphicsDevice& device);

    bool IsReady() const { return ready; }
    // Adds (or, negative, takes) stars, saturating.
    void AddStars(int amount) { stars = SaturatingAdd(stars, amount); }

    Texture sheet;
    std::string sheetName = "DEMIROP";
    TexturedFont font;
    NoteStatus noteStatus;
    int stars = 0;
    int maxLife = 10;
    bool ready = false;
};
