#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// One picture file of the game: its base name, image size, the cell grid its loader asks for
// and the colour key it is loaded with.
struct PictureSpec {
    const char* name;
    int width;
    int height;
    int cellWidth;
    int cellHeight;
    int rows;
    int columns;
    uint32_t colorKey;
    // A solid picture has no transparent part: any pixel that happens to hit the key is moved off it.
    bool solid;
    void (*draw)(Canvas& canvas);
};

// Every picture the game opens, in drawing order.
const std::vector<PictureSpec>& Catalog();

// Draws one picture onto a fresh canvas of its size and makes sure the colour key shows
// only where the picture wants to be transparent.
bool Render(const PictureSpec& spec, Canvas& canvas, std::string& error);

}  // namespace assetgen
