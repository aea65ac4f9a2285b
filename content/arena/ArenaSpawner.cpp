/*
 * Sets up the object that spawns the arena's enemies and chooses the wave text it runs. The
 * templates are fetched first, because their number is the limit the script check holds every
 * line's weights to. The check parses the lines only to find a problem and drops the results; the
 * spawner receives the raw text.
 */
#include "content/arena/ArenaSpawner.h"

#include "content/arena/ArenaAssets.h"
#include "content/arena/ArenaEnemies.h"
#include "services/Util.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WaveScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/services/Files.h"
#include "platform/services/Settings.h"

namespace minicade::content {

namespace {

// The first wave comes after the player has had a moment to look around.
constexpr float kStartDelay = 3;
constexpr const char* kFallback = "the built-in waves run instead";

}  // namespace

std::optional<std::string> waveScriptProblem(std::string_view script, int templateCount) {
    const std::vector<std::string> lines = Util::parseStringList(script);
    if (lines.empty()) return std::string("the script has no wave lines");
    WavePlace place;  // positions are only checked for form here; the screen does not matter
    for (size_t i = 0; i < lines.size(); ++i) {
        WaveParse parsed = parseWaveLine(lines[i], place);
        if (!parsed) return format("line {0} '{1}': {2}", i, lines[i], parsed.error);
        // Fewer weights than templates pass: with 4 templates, a line of 4 weights is accepted and
        // one of 5 is rejected.
        if (static_cast<int>(parsed.wave->enemyWeights.size()) > templateCount)
            return format("line {0} '{1}': weights for {2} templates, but there are {3}", i, lines[i],
                          parsed.wave->enemyWeights.size(), templateCount);
    }
    return std::nullopt;
}

std::string arenaWaveScript(int templateCount) {
    const std::string chosen = Settings::get(kArenaWavesSetting);
    // A file named by the setting replaces the asset entirely: if it cannot be read, the result is
    // empty text, not the asset's script.
    std::optional<std::string> script = chosen.empty() ? readArenaAsset(kArenaWavesAsset, kFallback) : readFile(chosen, fileKinds::script);
    const std::string name = chosen.empty() ? std::string(kArenaWavesAsset) : chosen;
    if (!script) {
        if (!chosen.empty()) Log::warning("wave script {0} (setting {1}) cannot be read; {2}", chosen, kArenaWavesSetting, kFallback);
        return {};
    }
    // One bad line rejects the whole script; the good lines before it are not kept.
    if (std::optional<std::string> problem = waveScriptProblem(*script, templateCount)) {
        Log::warning("wave script {0}: {1}; {2}", name, *problem, kFallback);
        return {};
    }
    return *script;
}

main::EnemySpawner& buildArenaSpawner(Engine& engine) {
    auto& spawner = engine.createObject("EnemySpawner").addComponent<main::EnemySpawner>();
    spawner.enemies = arenaEnemyTemplates();
    spawner.spawnType = main::EnemySpawner::SpawnType::Wave;
    // Enemies walk in from just beyond the visible screen, wherever the player is.
    spawner.spawnAreaType = main::EnemySpawner::SpawnAreaType::CameraEdge;
    spawner.startDelay = kStartDelay;
    // Must follow the assignment of enemies: with an empty list the count would be 0 and any line
    // with weights would fail the check.
    spawner.wavesText = arenaWaveScript(static_cast<int>(spawner.enemies.size()));
    return spawner;
}

}  // namespace minicade::content
