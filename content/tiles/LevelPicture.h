#pragma once
// A picture of a level's layout for level authors: every tile drawn with its card and picture
// from the lowest layer up, the tiles that start covered darkened as the game masks them.
#include <memory>
#include <vector>

#include "platform/render/Texture.h"
#include "tiles/LevelText.h"

namespace minicade::content {

std::shared_ptr<Texture> drawLevelPicture(const std::vector<ThreeTilesMatch::TileLine>& level);

}  // namespace minicade::content
