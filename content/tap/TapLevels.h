#pragma once
// The tap game's difficulty levels, easiest first: each runs for its duration and sends a wave
// from its placed spawn points every few seconds; later levels have more spawn points, shorter
// pauses and harder walkers. The last one runs on for as long as the hero stands.
#include <vector>

#include "platform/Math.h"

namespace minicade {
class Engine;
class LevelManager;
class DifficultyLevel;
}  // namespace minicade

namespace minicade::content {

struct TapLevelPlan {
    float duration = 0;
    float timeBetweenWaves = 1;
    std::vector<int> kinds;    // indices into tapEnemyKinds()
    std::vector<Vec2> spawns;  // world positions, just off the screen
};

const std::vector<TapLevelPlan>& tapLevelPlans();
inline constexpr float kTapFirstLevelDelay = 2;

// The levels, each an object with its wave and spawn points, and the manager that runs them.
struct TapLevels {
    LevelManager* manager = nullptr;
    std::vector<DifficultyLevel*> levels;
};
TapLevels buildTapLevels(Engine& engine, const std::vector<TapLevelPlan>& plans);

}  // namespace minicade::content
