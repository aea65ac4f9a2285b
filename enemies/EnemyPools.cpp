#include "enemies/EnemyPools.h"

#include <iterator>

#include "core/Fighter.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace minicade {

EnemyPools::EnemyPools(Engine& engine, const std::vector<Template>& templates) {
    pools_.reserve(templates.size());
    for (size_t i = 0; i < templates.size(); ++i) {
        // Every object the pool builds, taken or pre-created, is recorded as it is built.
        Template t = templates[i];
        Template recorded{t.name, [this, t, index = static_cast<int>(i)](GameObject& root) {
                              if (t.build) t.build(root);
                              // Room for the hits an enemy keeps at once, so that its first hits
                              // (after it is built, or pooled) do not grow the list.
                              if (auto* fighter = root.component<Fighter>()) fighter->recentDamages.reserve(kRecentDamagesReserved);
                              remember(root, index);
                          }};
        pools_.emplace_back(engine, std::move(recorded));
    }
}

GameObject* EnemyPools::take(int index, Vec3 position, bool& reused) {
    reused = false;
    if (index < 0 || static_cast<size_t>(index) >= pools_.size()) return nullptr;
    ObjectPool& p = pool(index);
    // Whether the pool had to build one tells reuse apart; counting what it holds would walk it.
    size_t made = p.created();
    GameObject& o = p.take(position);
    reused = p.created() == made;
    return &o;
}

int EnemyPools::indexOf(const GameObject& o) const {
    auto it = indexByObject_.find(&o);
    // The address may belong to a newer object after a destroy: the pool confirms ownership.
    if (it != indexByObject_.end() && pools_[static_cast<size_t>(it->second)].owns(o)) return it->second;
    return -1;
}

bool EnemyPools::release(GameObject& o) {
    int index = indexOf(o);
    return index >= 0 && pool(index).release(o);
}

bool EnemyPools::precreateOne() {
    for (size_t i = 0; i < pools_.size() && i < std::size(kPrecreateTargets); ++i) {
        ObjectPool& p = pools_[i];
        if (p.available() >= static_cast<size_t>(kPrecreateTargets[i])) continue;
        size_t made = p.created();
        p.prewarm(1);
        if (p.created() == made) return false;
        Log::debug("precreate enemy for pool, idx: {0}, pool count: {1}", i, p.available());
        return true;
    }
    return false;
}

size_t EnemyPools::available(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= pools_.size()) return 0;
    return pools_[static_cast<size_t>(index)].available();
}

}  // namespace minicade
