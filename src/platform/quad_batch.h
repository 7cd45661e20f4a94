#pragma once
#include <SDL.h>

#include <vector>

#include "platform/types.h"

namespace platform {

// Gathers consecutive quads that share a texture into one run of triangles, so that a run
// costs the renderer one geometry call instead of one per quad. Quads keep their order: a
// quad on another texture first hands the run so far to the sink.
class QuadBatch {
public:
    // Receives one run: its texture, its vertices and the indices of its triangles.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void DrawRun(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                             const std::vector<int>& indices) = 0;
    };

    explicit QuadBatch(Sink& sink) : sink_(sink) {}

    void Add(SDL_Texture* texture, const RectI& source, const PointF corners[4], Argb colour, int textureWidth,
             int textureHeight);
    // Hands the run gathered so far to the sink; nothing when it is empty.
    void Flush();
    // Forgets the run without drawing it (its textures are gone).
    void Drop();
    bool Holds(const SDL_Texture* texture) const { return texture_ == texture && !vertices_.empty(); }

private:
    Sink& sink_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
