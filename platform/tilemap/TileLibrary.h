#pragma once
// The tiles the game can load by resource folder and name ("Tiles", "floor_1"). Tiles are
// registered in code at start-up; loading an unknown one logs a warning and gives null.
#include <string>
#include <string_view>
#include <vector>

#include "platform/tilemap/Tile.h"

namespace minicade {

class TileLibrary {
public:
    // Adds (or replaces) the tile `tile.name` in `folder` and returns the shared tile.
    static TileRef add(std::string_view folder, Tile tile);
    static TileRef load(std::string_view folder, std::string_view name);
    // Every tile of the folder itself (not of folders below it), in the order they were added.
    static std::vector<TileRef> loadAll(std::string_view folder);
    static void clear();
};

}  // namespace minicade
