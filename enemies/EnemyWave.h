#pragma once
// A wave of placed spawn points: every EnemySpawn on this object or below it registers here, and
// SpawnEnemies creates one enemy at each.
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace minicade {

class EnemySpawn;

class EnemyWave : public Component {
public:
    void RegisterEnemySpawn(EnemySpawn& spawn);
    void SpawnEnemies();
    size_t spawnCount() const { return _enemySpawns.size(); }

private:
    std::vector<Ref<EnemySpawn>> _enemySpawns;
};

}  // namespace minicade
