#pragma once
#include <SDL.h>

#include "platform/types.h"

namespace platform {

// Two triangles over the four corners (top-left, top-right, bottom-right, bottom-left).
inline constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The vertices of one textured quad: texture coordinates from the source rectangle over the
// texture's size, every vertex coloured by the ARGB colour that multiplies the texels.
void MakeQuadVertices(const RectI& source, const PointF corners[4], Argb colour, int textureWidth,
                      int textureHeight, SDL_Vertex out[4]);

// Draws one textured quad; false when SDL refuses.
bool DrawQuadGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const RectI& source, const PointF corners[4],
                      Argb colour, int textureWidth, int textureHeight);

// Makes a static, alpha-blended texture from RGBA bytes; nullptr on failure.
SDL_Texture* CreateRgbaTexture(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba,
                               SDL_ScaleMode scaling);

}  // namespace platform
