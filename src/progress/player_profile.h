#pragma once
#include <cstdint>
#include <string>

#include "gfx/text_font.h"
#include "gfx/texture.h"
#include "progress/note_status.h"
#include "progress/saturating_add.h"

class GraphicsDevice;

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
