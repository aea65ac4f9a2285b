#pragma once
// The layout of a made level: a shape mirrored left to right and top to bottom (a rectangle, a
// diamond, a cross or a ring) on a grid of tiles laid edge to edge, and layers above it that
// alternate between half-covering seats (each over four tiles below, a pyramid's step) and seats
// straight over the bottom layer's (stacks). Small piles narrow every two layers into a pyramid;
// piles too large for that stand as towers. The top layer is filled from its middle out, in
// mirrored groups, to reach the tile count exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace minicade::ThreeTilesMatch {

struct Seat {
    float column = 0;
    float row = 0;
    int layer = 0;
};

enum class ShapeKind { Rectangle, Diamond, Cross, Ring };

// The largest grid a level may use: twelve tiles across (columns 0 .. 22) and seven down (rows
// 0 .. 12), which the tile scene shows whole between its side buttons and above the bar.
inline constexpr int kMaxGridWidth = 12, kMaxGridHeight = 7;

// `tiles` seats on at most `layers` layers; fewer when the grid cannot hold them (empty when
// even the largest grid of that many layers is too small).
std::vector<Seat> boardShape(int tiles, int layers, Random& random);
const char* shapeName(ShapeKind kind);

}  // namespace minicade::ThreeTilesMatch
