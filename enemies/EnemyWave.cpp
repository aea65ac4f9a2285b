/*
 * Gathers spawn points and has each surviving one create an enemy at its own position. Spawn
 * points register from onCreate, so SpawnEnemies reaches those created before it runs.
 */
#include "enemies/EnemyWave.h"

#include "enemies/EnemySpawn.h"
#include "platform/Engine.h"

namespace minicade {

void EnemyWave::RegisterEnemySpawn(EnemySpawn& spawn) { _enemySpawns.emplace_back(spawn); }

void EnemyWave::SpawnEnemies() {
    std::erase_if(_enemySpawns, [](const Ref<EnemySpawn>& s) { return !s; });
    // Indexed on purpose: a spawn point registering during the loop may reallocate the vector,
    // which would break iterators.
    for (size_t i = 0; i < _enemySpawns.size(); ++i)
        if (EnemySpawn* s = _enemySpawns[i].get()) s->SpawnEnemy();
}

GameObject* EnemySpawn::SpawnEnemy() {
    if (!enemy) {
        Log::warning("enemy spawn '{0}' has no template", name());
        return nullptr;
    }
    return &engine().instantiate(enemy, transform().position());
}

void EnemySpawn::onCreate() {
    if (auto* wave = gameObject().componentInParent<EnemyWave>()) wave->RegisterEnemySpawn(*this);
    else Log::warning("enemy spawn '{0}' belongs to no wave", name());
}

}  // namespace minicade
