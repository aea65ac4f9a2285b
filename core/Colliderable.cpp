#include "core/Colliderable.h"

#include <cmath>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace minicade {

namespace {

// Per-target records are map nodes; a projectile forgets its targets at every flight and meets
// new ones in the next. Forgotten nodes wait here and take the next target's record, so pooled
// projectiles do not allocate a node per hit. The pool is bounded so a burst does not pin memory.
template <class Map>
class RecordNodes {
public:
    void forgetAll(Map& map) {
        if (map.empty()) return;
        // Room for the whole bound at once: a list that grew by doubling would allocate now and
        // then long after the game's records had reached their usual number.
        if (spare_.capacity() == 0) spare_.reserve(kMaxSpare);
        while (!map.empty()) {
            auto node = map.extract(map.begin());
            if (spare_.size() < kMaxSpare) spare_.push_back(std::move(node));
        }
    }
    // The record of `id`, made with `initial` when there is none.
    typename Map::mapped_type& recordOf(Map& map, int id, typename Map::mapped_type initial) {
        if (auto it = map.find(id); it != map.end()) return it->second;
        if (spare_.empty()) return map.try_emplace(id, initial).first->second;
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = id;
        node.mapped() = initial;
        return map.insert(std::move(node)).position->second;
    }

private:
    static constexpr size_t kMaxSpare = 4096;
    std::vector<typename Map::node_type> spare_;
};

thread_local RecordNodes<std::unordered_map<int, int>> timesNodes;
thread_local RecordNodes<std::unordered_map<int, double>> lastTimeNodes;

}  // namespace

Colliderable::Colliderable() {
    collideTimes.reserve(kTargetsReserved);
    collideLastTime.reserve(kTargetsReserved);
}

bool Colliderable::needCollide(Collider&) { return true; }
bool Colliderable::canDamage(Collider&) { return false; }
void Colliderable::damage(Collider&) {}

void Colliderable::onStart() { reset(); }

void Colliderable::onDestroy() { forgetTargets(); }

void Colliderable::resetCollideTimes() { timesNodes.forgetAll(collideTimes); }

void Colliderable::forgetTargets() {
    timesNodes.forgetAll(collideTimes);
    lastTimeNodes.forgetAll(collideLastTime);
}

void Colliderable::reset() {
    forgetTargets();
    if (!boxCollider) boxCollider = gameObject().component<Collider>();
    if (enableCollisionChecking) startChecks();
}

void Colliderable::startChecks() { startRoutine(checkCollide()); }

Routine Colliderable::checkCollide() {
    while (true) {
        checkCollideOnce();
        // A broken interval (negative, NaN) checks every frame rather than stalling or spinning.
        float interval = std::isfinite(checkCollideInterval) ? checkCollideInterval : 0.f;
        co_await wait(interval);
    }
}

void Colliderable::checkCollideOnce() {
    Collider* own = boxCollider.get();
    if (!own || !own->inWorld()) return;
    engine().system<PhysicsWorld>().overlapCollider(*own, filter, std::span<Collider*>(hits));
    for (Collider*& slot : hits) {
        Collider* target = slot;
        slot = nullptr;
        // An earlier contact of this check may have switched this object off.
        if (target && isActiveAndEnabled()) OnCollide(*target);
    }
}

void Colliderable::OnCollide(Collider& coll) {
    if (!needCollide(coll)) return;
    int id = coll.instanceId();
    int& times = timesNodes.recordOf(collideTimes, id, 0);
    double now = time().time();
    if (auto last = collideLastTime.find(id); last != collideLastTime.end()) {
        if (now - last->second < minCollideInterval) return;
        last->second = now;
    } else {
        lastTimeNodes.recordOf(collideLastTime, id, now);
    }
    if (times >= maxCollideTimes) return;
    ++times;
    if (canDamage(coll)) damage(coll);
}

}  // namespace minicade
