/*
 * Collects quads of one texture into shared vertex and index lists, and hands them to the sink
 * when the texture changes or Flush is called.
 */
#include "platform/quad_batch.h"

#include "platform/quad_geometry.h"

namespace platform {

void QuadBatch::Add(SDL_Texture* texture, const RectI& source, const PointF corners[4], Argb colour,
                    int textureWidth, int textureHeight) {
    if (texture != texture_) Flush();
    texture_ = texture;
    const int base = static_cast<int>(vertices_.size());
    SDL_Vertex quad[4];
    MakeQuadVertices(source, corners, colour, textureWidth, textureHeight, quad);
    vertices_.insert(vertices_.end(), quad, quad + 4);
    // The second quad starts at vertex 4, so its indices are 4, 5, 6, 4, 6, 7.
    for (int index : kQuadIndices) indices_.push_back(base + index);
}

void QuadBatch::Flush() {
    if (!vertices_.empty()) sink_.DrawRun(texture_, vertices_, indices_);
    Drop();
}

void QuadBatch::Drop() {
    vertices_.clear();
    indices_.clear();
    texture_ = nullptr;
}

}  // namespace platform
