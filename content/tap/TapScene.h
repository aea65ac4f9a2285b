#pragma once
// The tap game's scene ("Tap"): the meadow under the camera, the hero in the middle with its
// life and the push-back ability around it, the difficulty levels with their spawn points, the
// run, the interface, the sounds and the save manager the run writes the profile through.
// Walkers come from the screen's edges toward the hero; a tap on one takes a point of its life;
// one that reaches the hero takes a point of the hero's and steps back. The hero's defeat opens
// the game-over scene.
#include <vector>

#include "content/tap/TapLevels.h"

namespace minicade {
class Engine;
}

namespace minicade::content {

inline constexpr const char* kTapSceneName = "Tap";
inline constexpr float kTapHeroLife = 10;
inline constexpr Vec3 kTapHeroPosition{0, -0.75f, 0};
// The push-back: every walker within the radius walks back, fast at first and slowing, for the
// duration; then the ability cools down.
inline constexpr float kTapPushRadius = 2.8f, kTapPushDuration = 1.2f, kTapPushStrength = 3;

struct TapSceneOptions {
    // Empty: tapLevelPlans().
    std::vector<TapLevelPlan> levels;
    bool networking = true;
};

void buildTapScene(Engine& engine, const TapSceneOptions& options = {});

}  // namespace minicade::content
