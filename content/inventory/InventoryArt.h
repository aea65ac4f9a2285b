#pragma once
// The inventory's pictures: a drawn 32 × 32 picture for every item of the catalogue, filed in
// the sprite library as "ItemSprites/<picture name>", and the clear "ItemSprites/alpha0".
#include <string_view>

namespace minicade {
class Engine;
}

namespace minicade::content {

void registerInventoryArt(Engine& engine);
// Whether the picture name is one of those drawn.
bool hasItemPicture(std::string_view picName);

}  // namespace minicade::content
