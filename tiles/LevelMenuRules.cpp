/*
 * Computes button places and open levels from plain values, with no engine state.
 */
#include "tiles/LevelMenuRules.h"

#include <algorithm>

namespace minicade::ThreeTilesMatch {

// Index 5 is column 1, row 1: x = 150 - 220 = -70, y = -150 - 200 = -350.
Vec2 levelButtonPosition(int index) {
    return {static_cast<float>((index % 4) * 150 - 220), static_cast<float>(-150 * (index / 4) - 200)};
}

bool levelOpen(int index, const std::vector<int>& levelsFinished, bool debug) {
    return index == 0 || debug ||
           std::find(levelsFinished.begin(), levelsFinished.end(), index - 1) != levelsFinished.end();
}

}  // namespace minicade::ThreeTilesMatch
