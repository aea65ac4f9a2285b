#pragma once
// The tile game's level menu: where each level's button sits and which levels are open.
#include <vector>

#include "platform/Math.h"

namespace minicade::ThreeTilesMatch {

// Four columns 150 apart, rows 150 apart going down.
Vec2 levelButtonPosition(int index);
// Level index i is open when it is the first, when level i - 1 was finished, or in debug.
bool levelOpen(int index, const std::vector<int>& levelsFinished, bool debug);

}  // namespace minicade::ThreeTilesMatch
