#pragma once
// The tile game's generated art and sounds, registered into the engine's libraries (a name the
// libraries already hold, such as a file from the asset folder, is left as it is).
//
// Sprites (100 texture pixels per world unit, pivot at the centre): the tile pictures
// "tile_pic_00" .. (kTilePictureCount of them, each a shape of its own in a colour of its own),
// the card "tile_card" and its mask "tile_mask" (0.5 × 0.6 units, the size of a tile), the slot
// bar "tile_slot_bar", the figures of the fight "tile_hero" and "tile_enemy", and "tile_spark"
// for the match particles. Sounds: "tile_pick", "tile_match", "tile_win", "tile_lose",
// "tile_strike".
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace minicade {
class Engine;
}

namespace minicade::content {

inline constexpr int kTilePictureCount = 16;

void registerTileArt(Engine& engine);
// The pictures that level texts refer to by index, in index order.
std::vector<SpritePtr> tilePictures(Engine& engine);
std::string tilePictureName(int index);

namespace tile_art {
SpritePtr makeTilePicture(int index);
std::vector<SpritePtr> makeTilePieces();
std::vector<SpritePtr> makeFightFigures();
}  // namespace tile_art

}  // namespace minicade::content
