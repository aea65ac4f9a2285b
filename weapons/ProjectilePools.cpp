#include "weapons/ProjectilePools.h"

#include "platform/Engine.h"
#include "weapons/FlamingSword.h"

namespace minicade {

GameObject& ProjectilePools::take(const Template& bullet, Vec3 position, GameObject* parent, bool& reused) {
    auto key = std::make_pair(bullet.name, parent ? parent->instanceId() : uint64_t{0});
    ObjectPool& pool = pools_.try_emplace(key, engine_, bullet, parent).first->second;
    const size_t built = pool.created();
    GameObject& o = parent ? pool.takeInPlace() : pool.take(position, 0);
    reused = pool.created() == built;
    return o;
}

bool ProjectilePools::release(GameObject& projectile) {
    for (auto& [key, pool] : pools_)
        if (pool.release(projectile)) return true;
    return false;
}

void ProjectilePools::resetAtStart(FlamingSword& projectile) { dueResets_.emplace_back(projectile); }

void ProjectilePools::frameStart() {
    if (dueResets_.empty()) return;
    // A reset may fire or remove projectiles; what it adds waits for the next frame.
    std::swap(dueResets_, resetting_);
    for (Ref<FlamingSword>& ref : resetting_)
        if (FlamingSword* p = ref.get(); p && p->isActiveAndEnabled()) p->reset(true);
    resetting_.clear();
}

}  // namespace minicade
