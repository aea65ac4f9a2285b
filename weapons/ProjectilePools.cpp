#include "weapons/ProjectilePools.h"

#include "platform/Engine.h"
#include "weapons/FlamingSword.h"

namespace minicade {

ObjectPool& ProjectilePools::poolFor(const Template& bullet, GameObject* parent) {
    const uint64_t parentId = parent ? parent->instanceId() : uint64_t{0};
    // Found without a copy of the name: a shot looks its pool up, and a long name would allocate.
    auto it = pools_.find(std::pair<std::string_view, uint64_t>(bullet.name, parentId));
    if (it == pools_.end()) it = pools_.try_emplace(Key(bullet.name, parentId), engine_, bullet, parent).first;
    return it->second;
}

GameObject& ProjectilePools::take(const Template& bullet, Vec3 position, GameObject* parent, bool& reused) {
    ObjectPool& pool = poolFor(bullet, parent);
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

size_t ProjectilePools::created() const {
    size_t n = 0;
    for (const auto& [key, pool] : pools_) n += pool.created();
    return n;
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
