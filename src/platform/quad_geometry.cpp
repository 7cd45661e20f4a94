/*
 * Turns a rectangle of a texture and four screen corners into the vertices SDL draws, and makes
 * textures from RGBA bytes.
 */
#include "platform/quad_geometry.h"

namespace platform {

void MakeQuadVertices(const RectI& source, const PointF corners[4], Argb colour, int textureWidth,
                      int textureHeight, SDL_Vertex out[4]) {
    // ARGB is unpacked into SDL's order of red, green, blue, alpha: 0x80FF0000 is red at alpha
    // 128.
    const SDL_Color tint{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
                         static_cast<Uint8>(colour >> 24)};
    // A size of 0 would divide by zero, so 1 stands in. On a texture 256 wide, 64 to 128 becomes
    // 0.25 to 0.5.
    const float w = textureWidth > 0 ? static_cast<float>(textureWidth) : 1.0f;
    const float h = textureHeight > 0 ? static_cast<float>(textureHeight) : 1.0f;
    const float u0 = source.left / w;
    const float u1 = source.right / w;
    const float v0 = source.top / h;
    const float v1 = source.bottom / h;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        out[i].position = SDL_FPoint{corners[i].x, corners[i].y};
        out[i].color = tint;
        out[i].tex_coord = uv[i];
    }
}

bool DrawQuadGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const RectI& source, const PointF corners[4],
                      Argb colour, int textureWidth, int textureHeight) {
    SDL_Vertex vertices[4];
    MakeQuadVertices(source, corners, colour, textureWidth, textureHeight, vertices);
    return SDL_RenderGeometry(renderer, texture, vertices, 4, kQuadIndices, 6) == 0;
}

// The caller owns the texture returned; one whose upload fails is destroyed here.
SDL_Texture* CreateRgbaTexture(SDL_Renderer* renderer, int width, int height, const std::uint8_t* rgba,
                               SDL_ScaleMode scaling) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    // Rows are tightly packed, 4 bytes a pixel.
    if (SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, scaling);
    return texture;
}

}  // namespace platform
