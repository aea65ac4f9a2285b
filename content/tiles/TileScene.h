#pragma once
// The tile scene ("Tiles"): the camera over the board, the tile manager with the shipped levels,
// the slot bar, the arena-style game manager and UI manager whose screens and switches the tile
// game uses, the level menu, the fight's figures and the sounds.
#include <vector>

#include "tiles/ThreeTilesMatchGameManager.h"
#include "tiles/TileLevelFiles.h"

namespace minicade {
class Engine;
namespace content {

struct TileSceneOptions {
    // Empty: the files of assets/tiles.
    std::vector<ThreeTilesMatch::LevelFile> levels;
    ThreeTilesMatch::ThreeTilesMatchGameManager::GameMode mode =
        ThreeTilesMatch::ThreeTilesMatchGameManager::GameMode::Normal;
    bool debug = false;
    bool networking = true;
};

inline constexpr const char* kTileSceneName = "Tiles";
// The layer of the tiles' colliders; the tap test and the masks look at it alone.
inline constexpr int kTileLayer = 13;

void buildTileScene(Engine& engine, const TileSceneOptions& options = {});
// Leaves the tile scene for the start menu, taking the kept game and UI managers along with the
// scene so that the next game starts with its own.
void leaveTileScene(Engine& engine);

}  // namespace content
}  // namespace minicade
