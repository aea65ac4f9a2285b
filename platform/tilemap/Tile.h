#pragma once
// One kind of tile: what a tile map cell holds. Tiles are shared between cells and maps.
#include <memory>
#include <string>

#include "platform/Math.h"

namespace minicade {

struct Tile {
    std::string name;
    std::string spriteName;
    Color color = Color::white();
};

using TileRef = std::shared_ptr<const Tile>;

}  // namespace minicade
