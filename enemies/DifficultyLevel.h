#pragma once
// One difficulty level of a timed sequence: while started, it spawns its first wave, waits
// `timeBetweenWaves` seconds, and again.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class EnemyWave;

class DifficultyLevel : public Component {
public:
    std::vector<Ref<EnemyWave>> enemyWaves;
    RoutineHandle spawnCoroutine;
    float timeBetweenWaves = 1;

    void StartSpawnRoutine();
    void StopSpawnRoutine();

private:
    Routine spawnLoop();
    bool warnedNoWave_ = false;
};

}  // namespace minicade
