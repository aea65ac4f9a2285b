/*
 * Hands out and takes back enemy bullets through pools made on first request and keyed by template
 * name, so two templates sharing a name share the first one's pool.
 */
#include "core/EnemyBulletPools.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace minicade {

GameObject* EnemyBulletPools::takeBullet(Engine& engine, const Template& bulletPrefab) {
    if (!bulletPrefab) {
        Log::error("createBullet: no bullet template");
        return nullptr;
    }
    auto it = pools_.try_emplace(bulletPrefab.name, engine, bulletPrefab).first;
    GameObject& bullet = it->second.take({});
    if (auto* sprite = bullet.component<SpriteRenderer>()) sprite->enabled(true);
    if (auto* collider = bullet.component<Collider>()) collider->enabled(true);
    return &bullet;
}

void EnemyBulletPools::releaseBullet(Engine& engine, GameObject& bullet) {
    // Pools are asked in turn until one accepts the bullet; its name plays no part in the search.
    for (auto& [name, pool] : pools_)
        if (pool.release(bullet)) return;
    Log::warning("releaseBulletToPool: '{0}' did not come from the bullet pool; destroyed", bullet.name());
    engine.destroy(bullet);
}

}  // namespace minicade
