/*
 * Turns a world position into a grid cell and marks the 21 × 21 square around it, clipped at the
 * edges.
 */
#include "core/ExplorationGrid.h"

#include <cmath>

namespace minicade {

void ExplorationGrid::markExploredAround(Vec3 at, Vec3 origin, float width, float height) {
    if (regionExplored.empty() || !(width > 0) || !(height > 0)) return;
    double fx = (at.x - origin.x) / width * kExploredSize;
    double fy = (at.y - origin.y) / height * kExploredSize;
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::abs(fx) > 1e6 || std::abs(fy) > 1e6) return;
    // The limits above keep these casts within int, where a larger double would be undefined; x =
    // 50 on a floor 100 wide from origin 0 gives cell 128.
    const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);  // truncation toward zero
    for (int i = -kExploreRadius; i <= kExploreRadius; ++i)
        for (int j = -kExploreRadius; j <= kExploreRadius; ++j) {
            int x = cx + i, y = cy + j;
            if (x >= 0 && x < kExploredSize && y >= 0 && y < kExploredSize)
                regionExplored[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
        }
}

}  // namespace minicade
