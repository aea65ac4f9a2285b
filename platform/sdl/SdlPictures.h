#pragma once
// SDL surfaces as model textures.
#include <SDL.h>

#include <memory>
#include <string>

namespace minicade {
class Texture;
}

namespace minicade::window {

// A copy of the surface's pixels (any format), rows turned to the model's bottom-up order.
std::shared_ptr<Texture> textureFromSurface(SDL_Surface* surface, std::string name);

}  // namespace minicade::window
