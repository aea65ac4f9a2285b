#pragma once
// Draws world quads through the renderer one copy each, turned and mirrored as the quad is: for
// software renderers, whose geometry calls take axis-aligned quads for plain rectangles and lose
// their mirroring and quarter turns. A run of quads of one texture and tint sets the texture's
// colour once.
#include <SDL.h>

#include <span>

#include "platform/sdl/WorldQuad.h"

namespace minicade::window {

class QuadCopier {
public:
    // Returns the number of texture runs.
    int draw(SDL_Renderer* renderer, std::span<const WorldQuad> quads);
};

}  // namespace minicade::window
