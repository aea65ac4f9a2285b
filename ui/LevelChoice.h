#pragma once
// The tile game's level-choice layout and enabling rule, shared by its menu buttons.
#include <vector>

#include "platform/Math.h"

namespace minicade::LevelChoice {

// Four columns 150 apart, rows 150 apart going down.
Vec2 buttonPosition(int index);
// Level index i is open when it is the first, when level i - 1 was finished, or in debug builds.
bool isEnabled(int index, const std::vector<int>& levelsFinished, bool isDebug);

}  // namespace minicade::LevelChoice
