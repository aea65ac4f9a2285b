#pragma once
// Which parts of the arena the player has seen: a kExploredSize × kExploredSize grid over the
// floor's rectangle, marked in a square around the player. The map panel draws it as its fog.
#include <array>
#include <vector>

#include "platform/Math.h"

namespace minicade {

class ExplorationGrid {
public:
    static constexpr int kExploredSize = 256;
    static constexpr int kExploreRadius = 10;

    // regionExplored[x][y]; empty until exploration is set up.
    std::vector<std::array<bool, kExploredSize>> regionExplored;
    bool needUpdateRegionExplored = false;

    // Marks the cells within kExploreRadius of `at`, on a floor of `width` × `height` whose
    // bottom-left corner is `origin`; nothing without a grid, a floor or a sane position.
    void markExploredAround(Vec3 at, Vec3 origin, float width, float height);
};

}  // namespace minicade
