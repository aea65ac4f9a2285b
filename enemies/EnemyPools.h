#pragma once
// One pool of inactive enemies per template, with the pre-creation targets by template index.
// Every object a pool made is known by identity, so releasing finds its pool in constant time.
#include <unordered_map>
#include <vector>

#include "platform/ObjectPool.h"
#include "platform/Template.h"

namespace minicade {

class Engine;
class GameObject;

class EnemyPools {
public:
    // Pre-created objects per template index; later templates get none.
    static constexpr int kPrecreateTargets[] = {60, 60, 10, 10, 0, 0};
    // The hits an enemy's list of recent ones has room for from the start.
    static constexpr size_t kRecentDamagesReserved = 4;

    EnemyPools(Engine& engine, const std::vector<Template>& templates);
    // The pools' templates refer to this object.
    EnemyPools(const EnemyPools&) = delete;
    EnemyPools& operator=(const EnemyPools&) = delete;

    // A pooled object of template `index`, activated at `position`, or a new one; null for an
    // index without a template. `reused` tells which.
    GameObject* take(int index, Vec3 position, bool& reused);
    // False when no pool made `o` (the caller decides what becomes of it).
    bool release(GameObject& o);
    // Builds one inactive object for the lowest template below its target; false when none is.
    bool precreateOne();
    // Template index of an object a pool made, or -1.
    int indexOf(const GameObject& o) const;

    size_t available(int index) const;
    size_t templateCount() const { return pools_.size(); }

private:
    ObjectPool& pool(int index) { return pools_[static_cast<size_t>(index)]; }
    void remember(GameObject& o, int index) { indexByObject_[&o] = index; }

    std::vector<ObjectPool> pools_;
    std::unordered_map<const GameObject*, int> indexByObject_;
};

}  // namespace minicade
