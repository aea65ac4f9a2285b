#pragma once
// Helpers shared by every game of the collection: angles, the weighted random pick, the
// line-list text format, screen and tile-map tests and the camera shake. The save cipher
// (services/SaveCipher.h) and the game-server calls (services/ServerApi.h) add to this namespace.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Routine.h"

namespace minicade {
class Tilemap;
}

namespace minicade::Util {

// Degrees of the direction from b toward a (atan2 of a - b); z is ignored.
float AngleBetweenTwoPoints(Vec3 a, Vec3 b);
// The same with b the mouse pointer in world space; 0 (logged once) without a main camera.
float AngleBetweenObjectAndMouse(Vec3 object);

// An index drawn with probability weight / total, or -1 for an empty list or when no weight is
// positive. Weights of 0 and below (and non-finite ones) are never drawn.
int GetRandomWeightedIndex(std::span<const float> weights);
// The same pick for a given draw r in [0, 1): the first index whose running share reaches r; a
// draw beyond the last boundary (left by rounding) takes the last positive weight.
int WeightedIndexForDraw(std::span<const float> weights, float r);

// The entries of a line-list text: lines trimmed, empty lines, "#" comments and "----"
// separators dropped, the rest in order and otherwise untouched.
std::vector<std::string> parseStringList(std::string_view text);

// True when the point lies more than `threshold` outside the main camera's view (false, logged
// once, when there is no main camera).
bool isOutOfScreen(Vec3 position, float threshold);

// The cells of the region that hold a tile: x from xStart over `width` columns (outer), y from
// yStart over `height` rows (inner).
std::vector<Vec2i> getValidTilePositions(const Tilemap& tileMap, int xStart, int yStart, int width, int height);

// One impulse of the impulse source on the object named `sourceName`, then 0.04 s of game time.
// The name is read before the first wait, which startRoutine runs at once: a caller's text needs
// to live only until the routine is started.
Routine cameraShake(std::string_view sourceName);

}  // namespace minicade::Util
