#pragma once
// One headless arena run: the virtual clock at 60 frames a second, the "Level" scene loaded
// directly (with the advert coordinator the start menu would have kept), the bot at the
// controls or a replayed input recording, N seconds of game time, then the way back to the
// menu (the bot's, or the recording's), the server's answers waited for, and the run's figures.
//
// Replays: the input of every run is recorded (InputScript text, keyed on frame numbers) and
// can be written to a file; played back with the same seed it gives the same run.
#include <cstdint>
#include <functional>
#include <string>

#include "content/bot/RunSummary.h"

namespace minicade {
class Engine;
class GameObject;
}

namespace minicade::content {

// Adds the game's scenes (the build list) to an engine.
using SceneList = std::function<void(Engine&)>;

struct ArenaRunOptions {
    // The scenes the run can load; `scene` is one of them.
    SceneList addScenes;
    double seconds = 60;
    uint64_t seed = 1;
    bool bot = false;
    // Where to write the recording of the run's input; none when empty.
    std::string recordFile;
    // An input recording to play instead of the bot; none when empty.
    std::string replayFile;
    // Frames at most spent after the run waiting for the server's answers.
    int settleFrames = 3000;
    // The scene the run plays: the arena, or a game built on it.
    std::string scene = "Level";
    // Called after every frame of play, for a game's own players beside the bot (and to read
    // its state before the run leaves the scene).
    std::function<void(Engine&)> everyFrame;
};

struct ArenaRunOutcome {
    // 0 done; 1 the recording could not be written; 2 a bad replay file (nothing was run).
    int exitCode = 0;
    std::string error;
    RunFigures figures;
    // The figures as one JSON line; empty when nothing was run.
    std::string summary;
    // The run ended back at the menu (the bot or the recording went there).
    bool backAtMenu = false;
};

ArenaRunOutcome runArena(const ArenaRunOptions& options);

// What a direct start of the arena needs in an engine: the scenes, the advert coordinator
// kept across loads as the start menu keeps it, and the load of "Level" (taking effect at the
// end of the next frame). With `bot`, an ArenaBot (seeded with `seed`) on a kept object.
void prepareArenaStart(Engine& engine, const SceneList& addScenes, bool bot, uint64_t seed,
                       const std::string& scene = "Level");

}  // namespace minicade::content
