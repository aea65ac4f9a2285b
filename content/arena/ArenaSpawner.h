#pragma once
// The arena's enemy spawner: the enemy templates, placement on the screen edge, and the wave
// script read from assets/waves/arena.waves, or from the file the setting arena.waves names. A
// missing or broken script is logged and leaves the spawner's built-in sequence to run, so the
// arena always has enemies.
#include <optional>
#include <string>
#include <string_view>

namespace minicade {
class Engine;
namespace main {
class EnemySpawner;
}
namespace content {

inline constexpr const char* kArenaWavesAsset = "waves/arena.waves";
// The setting naming a wave script file that stands in for the asset.
inline constexpr const char* kArenaWavesSetting = "arena.waves";

// The first problem of a wave script for `templateCount` templates (a line that does not parse,
// a weight for a template that does not exist, a script without lines), or nullopt when every
// line is good.
std::optional<std::string> waveScriptProblem(std::string_view script, int templateCount);

// The arena's wave script (the setting's file, else the asset), or the empty text (built-in sequence) when it is missing or broken.
std::string arenaWaveScript(int templateCount);

main::EnemySpawner& buildArenaSpawner(Engine& engine);

}  // namespace content
}  // namespace minicade
