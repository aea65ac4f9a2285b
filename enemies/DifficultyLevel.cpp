/*
 * A looping routine spawns the front wave at a fixed interval until its stored handle is stopped.
 */
#include "enemies/DifficultyLevel.h"

#include "enemies/EnemyWave.h"
#include "platform/Log.h"

namespace minicade {

void DifficultyLevel::StartSpawnRoutine() { spawnCoroutine = startRoutine(spawnLoop()); }

void DifficultyLevel::StopSpawnRoutine() { spawnCoroutine.stop(); }

Routine DifficultyLevel::spawnLoop() {
    for (;;) {
        // Checked anew every round, so a wave added later starts spawning without a restart.
        if (!enemyWaves.empty() && enemyWaves.front()) {
            enemyWaves.front()->SpawnEnemies();
        } else if (!warnedNoWave_) {
            Log::warning("difficulty level '{0}' has no wave to spawn", name());
            warnedNoWave_ = true;
        }
        co_await wait(timeBetweenWaves);
    }
}

}  // namespace minicade
