#pragma once
// The tap game's bot and its headless run. The bot plays through the engine's input as a player
// would: about three taps a second on the walker nearest the hero, and the push-back button when
// the ability is ready and the crowd is close (three walkers inside its reach, or one nearly at
// the hero). The run: the virtual clock at 60 frames a second, the "Tap" scene loaded directly,
// N seconds of game time or until the hero falls (and the game-over scene is up), the server's
// answers waited for, and one JSON summary line:
//   {"seed":S,"timeSurvived":T,"heroDefeated":B,"level":L,"enemiesDefeated":K,"taps":N,
//    "abilityUses":A,"loot":L,"coins":C,"bestTime":T,"errors":E}
#include <cstdint>
#include <functional>
#include <string>

#include "content/tap/TapRun.h"

namespace minicade {
class Engine;
}

namespace minicade::content {

// Adds the game's scenes (the build list) to an engine.
using TapSceneList = std::function<void(Engine&)>;

// Seconds between the bot's taps, and how close the crowd must be for the push-back.
inline constexpr double kTapBotTapInterval = 0.3;
inline constexpr int kTapBotCrowd = 3;
inline constexpr float kTapBotCrowdRadius = 2.5f, kTapBotDangerRadius = 1.1f;

struct TapRunOptions {
    TapSceneList addScenes;
    double seconds = 60;
    uint64_t seed = 1;
    bool bot = true;
    // Frames at most spent after the run waiting for the server's answers.
    int settleFrames = 3000;
};

struct TapSummary {
    uint64_t seed = 0;
    TapFigures figures;
    int errors = 0;
    std::string json() const;
};

TapSummary runTapGame(const TapRunOptions& options);

// What a direct start of the tap game needs in an engine: the scenes and the load of "Tap"
// (taking effect at the end of the next frame); with `bot`, the bot on a kept object.
void prepareTapStart(Engine& engine, const TapSceneList& addScenes, bool bot);

}  // namespace minicade::content
