#pragma once
// Draws world quads through the renderer: each run of quads that share a texture is one
// geometry call (two triangles a quad, the tint in the vertex colours), so that a renderer that
// draws triangles in bulk gets them in bulk. The vertex lists are kept from frame to frame.
#include <SDL.h>

#include <span>
#include <vector>

#include "platform/sdl/WorldQuad.h"

namespace minicade::window {

class GeometryBatcher {
public:
    // Returns the number of geometry calls (texture runs).
    int draw(SDL_Renderer* renderer, std::span<const WorldQuad> quads);

private:
    void add(const WorldQuad& q);
    void flush(SDL_Renderer* renderer, SDL_Texture* texture);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace minicade::window
