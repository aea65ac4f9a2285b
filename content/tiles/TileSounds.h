#pragma once
// The tile game's synthesized sound effects (see TileArt.h for their names).
#include <vector>

#include "platform/audio/AudioClip.h"

namespace minicade::content::tile_art {

std::vector<AudioClipPtr> makeTileSounds();

}  // namespace minicade::content::tile_art
