#pragma once
// What a finished run leaves for the game-over scene: its figures as caption and value rows, and
// the scene that plays it again. It waits on an object kept across the scene load; the game-over
// scene takes it, so a later game over of another game does not show it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace minicade {
class Engine;
}

namespace minicade::content::hud {

struct RunOutcome {
    std::vector<std::pair<std::string, std::string>> rows;
    std::string replayScene;
};

// Replaces an outcome left before and not taken.
void leaveRunOutcome(Engine& engine, RunOutcome outcome);
std::optional<RunOutcome> takeRunOutcome(Engine& engine);

}  // namespace minicade::content::hud
