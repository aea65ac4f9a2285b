/*
 * Steps through the difficulty list in a single routine that starts a level, waits out its
 * duration and stops it before starting the next.
 */
#include "enemies/LevelManager.h"

#include "enemies/DifficultyLevel.h"

namespace minicade {

void LevelManager::onStart() {
    if (!difficulties.empty()) difficultyManagementCoroutine = startRoutine(manageDifficulty());
}

void LevelManager::onDeactivate() { difficultyManagementCoroutine.stop(); }

void LevelManager::start(size_t i) {
    if (auto* level = difficulties[i].difficultyLevel.get()) level->StartSpawnRoutine();
}

void LevelManager::stop(size_t i) {
    if (auto* level = difficulties[i].difficultyLevel.get()) level->StopSpawnRoutine();
}

Routine LevelManager::manageDifficulty() {
    co_await wait(initialTimeout);
    size_t i = 0;
    start(i);
    co_await wait(difficulties[i].duration);
    for (;;) {
        stop(i);
        // The index stays on the last entry: three levels run as 0, 1, 2, 2, 2.
        if (i + 1 < difficulties.size()) ++i;
        start(i);
        co_await wait(difficulties[i].duration);
    }
}

}  // namespace minicade
