/*
 * Turns a zero-based level index into a button position and an open or locked state.
 */
#include "ui/LevelChoice.h"

#include <algorithm>

namespace minicade::LevelChoice {

Vec2 buttonPosition(int index) {
    // Index 5 is column 1, row 1: x = 150 - 220 = -70, y = -150 - 200 = -350.
    return {static_cast<float>((index % 4) * 150 - 220), static_cast<float>(-150 * (index / 4) - 200)};
}

bool isEnabled(int index, const std::vector<int>& levelsFinished, bool isDebug) {
    return index == 0 || isDebug ||
           std::find(levelsFinished.begin(), levelsFinished.end(), index - 1) != levelsFinished.end();
}

}  // namespace minicade::LevelChoice
