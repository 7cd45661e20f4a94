#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// One picture file of the game: its base name, image size, the cell grid its loader asks for
// and the colour key it is loaded with.
struct PictureEntry {
    const char* name;
    int width;
    int height;
    int cellWidth;
    int cellHeight;
    int rows;
    int columns;
    uint32_t colorKey;
    void (*draw)(Canvas& canvas);
};

// Every picture the game opens, in drawing order.
const std::vector<PictureEntry>& Catalog();

// Draws one picture onto a fresh (transparent) canvas of its size. Pixels the drawing left
// fully transparent become the key colour; drawn pixels that happen to equal the key are moved
// off it, so the key shows exactly where the picture wants to be see-through.
bool Render(const PictureEntry& entry, Canvas& canvas, std::string& error);

}  // namespace assetgen
