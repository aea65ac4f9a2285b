#include "services/Util.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/camera/Camera.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/Log.h"
#include "platform/tilemap/Tilemap.h"

namespace minicade::Util {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Helpers called every frame would flood the log with the same complaint. A message already
// said costs a lookup, no copy.
void warnOnce(std::string_view message) {
    static std::set<std::string, std::less<>> said;
    if (said.contains(message)) return;
    said.emplace(message);
    Log::warning("{0}", message);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isListEntry(std::string_view line) {
    return !line.empty() && !startsWith(line, "----") && !startsWith(line, "#");
}

}  // namespace

float AngleBetweenTwoPoints(Vec3 a, Vec3 b) { return std::atan2(a.y - b.y, a.x - b.x) * kDegreesPerRadian; }

float AngleBetweenObjectAndMouse(Vec3 object) {
    Camera* camera = Camera::main();
    if (!camera) {
        warnOnce("no main camera to place the mouse pointer in the world; angle 0 used");
        return 0;
    }
    Vec2 pointer = camera->engine().system<Input>().mousePosition();
    return AngleBetweenTwoPoints(object, camera->screenToWorldPoint({pointer.x, pointer.y, 0}));
}

int GetRandomWeightedIndex(std::span<const float> weights) {
    if (weights.empty()) return -1;
    return WeightedIndexForDraw(weights, Engine::current().random().value());
}

int WeightedIndexForDraw(std::span<const float> weights, float r) {
    auto drawable = [](float w) { return std::isfinite(w) && w > 0; };
    // Double precision: float shares of many small weights add up to less than 1, and two
    // weights near the largest float overflow a float total.
    double total = 0;
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i)
        if (drawable(weights[i])) {
            total += weights[i];
            last = static_cast<int>(i);
        }
    if (last < 0) return -1;
    double cumulative = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!drawable(weights[i])) continue;
        cumulative += weights[i] / total;
        if (cumulative >= r) return static_cast<int>(i);
    }
    // Rounding can leave the last boundary a hair below the draw: that draw is the last entry's.
    return last;
}

std::vector<std::string> parseStringList(std::string_view text) {
    std::vector<std::string> entries;
    for (std::string_view piece : split(text, '\n')) {
        std::string_view line = trim(piece);
        if (isListEntry(line)) entries.emplace_back(line);
    }
    return entries;
}

bool isOutOfScreen(Vec3 p, float threshold) {
    Camera* camera = Camera::main();
    if (!camera) {
        warnOnce("no main camera to tell what is off screen; everything counts as on screen");
        return false;
    }
    auto [lowerLeft, upperRight] = camera->screenCornersWorld();
    return p.x < lowerLeft.x - threshold || p.y < lowerLeft.y - threshold || p.x > upperRight.x + threshold ||
           p.y > upperRight.y + threshold;
}

std::vector<Vec2i> getValidTilePositions(const Tilemap& tileMap, int xStart, int yStart, int width, int height) {
    // Cells outside the map's bounds hold nothing, so only the overlap is walked; 64-bit ends
    // keep a region reaching past the int range from wrapping around.
    CellBounds bounds = tileMap.cellBounds();
    long long xFrom = std::max<long long>(xStart, bounds.xMin);
    long long xTo = std::min<long long>(static_cast<long long>(xStart) + width, bounds.xMax);
    long long yFrom = std::max<long long>(yStart, bounds.yMin);
    long long yTo = std::min<long long>(static_cast<long long>(yStart) + height, bounds.yMax);
    std::vector<Vec2i> cells;
    for (long long x = xFrom; x < xTo; ++x)
        for (long long y = yFrom; y < yTo; ++y) {
            Vec2i cell{static_cast<int>(x), static_cast<int>(y)};
            if (tileMap.hasTile(cell)) cells.push_back(cell);
        }
    return cells;
}

Routine cameraShake(std::string_view sourceName) {
    GameObject* holder = Engine::exists() ? Engine::current().find(sourceName) : nullptr;
    ImpulseSource* source = holder ? holder->component<ImpulseSource>() : nullptr;
    if (source) {
        source->generateImpulse();
    } else {
        // Every hit asks again; the message is built only for a name not yet reported.
        static std::set<std::string, std::less<>> reported;
        if (!reported.contains(sourceName)) {
            reported.emplace(sourceName);
            warnOnce("camera shake: no impulse source on an object named '" + std::string(sourceName) + "'");
        }
    }
    co_await wait(0.04);
}

}  // namespace minicade::Util
