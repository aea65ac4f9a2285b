#pragma once
// Where a tile of a level text lies: the grid steps from the board's top-left point, the size of
// a tile's box (two columns wide and two rows high, so a tile one column and one row off half
// covers its neighbour), and the rectangle two tiles must share to cover one another.
#include "platform/Math.h"

namespace minicade::ThreeTilesMatch {

inline constexpr float kColumnStep = 0.25f;
inline constexpr float kRowStep = 0.3f;
inline constexpr Vec2 kTileSize{0.5f, 0.6f};
inline constexpr Vec3 kDefaultCardAreaTopLeft{-1.37f, 2.2f, 0};

inline Vec3 tilePosition(Vec3 topLeft, float column, float row, int layer) {
    return {topLeft.x + kColumnStep * column, topLeft.y - kRowStep * row, static_cast<float>(layer)};
}

inline Rect tileRect(Vec2 center, Vec2 size = kTileSize) {
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

}  // namespace minicade::ThreeTilesMatch
