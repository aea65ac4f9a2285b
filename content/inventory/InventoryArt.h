#pragma once
// The inventory's pictures: a drawn 32 × 32 picture for every item of the catalogue, filed in
// the sprite library as "ItemSprites/<picture name>", and the clear "ItemSprites/alpha0".
namespace minicade {
class Engine;
}

namespace minicade::content {

void registerInventoryArt(Engine& engine);

}  // namespace minicade::content
