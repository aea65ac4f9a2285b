#include "core/Colliderable.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace minicade {

Colliderable::Colliderable() {
    collideTimes.reserve(kTargetsReserved);
    collideLastTime.reserve(kTargetsReserved);
    reservedBuckets_ = collideTimes.bucket_count();
}

bool Colliderable::needCollide(Collider&) { return true; }
bool Colliderable::canDamage(Collider&) { return false; }
void Colliderable::damage(Collider&) {}

void Colliderable::onStart() { reset(); }

void Colliderable::onDestroy() { forgetTargets(); }

void Colliderable::resetCollideTimes() { collideTimes.clear(); }

namespace {
// Empties the records; records grown past the reserved room start over at it, so their buckets go
// back to the allocator's lists for the next records that grow, instead of staying with this object
// while it waits in a pool.
template <class Records>
void forget(Records& records, size_t reservedBuckets) {
    if (records.bucket_count() <= reservedBuckets) {
        records.clear();
        return;
    }
    Records fresh;
    fresh.reserve(Colliderable::kTargetsReserved);
    records.swap(fresh);
}
}  // namespace

void Colliderable::forgetTargets() {
    forget(collideTimes, reservedBuckets_);
    forget(collideLastTime, reservedBuckets_);
}

void Colliderable::reset() {
    forgetTargets();
    if (!boxCollider) boxCollider = gameObject().component<Collider>();
    if (enableCollisionChecking) startChecks();
}

void Colliderable::startChecks() { startRoutine(checkCollide()); }

Routine Colliderable::checkCollide() {
    if (spreadFirstCheck && std::isfinite(checkCollideInterval) && checkCollideInterval > 0) {
        auto phase = static_cast<float>(gameObject().instanceId() % kCheckPhases);
        co_await wait(checkCollideInterval * phase / kCheckPhases);
    }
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
    // Only the slots the query wrote are handled: the others were cleared when last handled, and
    // a crowd's checks that find nothing leave the buffer untouched.
    const int found = engine().system<PhysicsWorld>().overlapCollider(*own, filter, std::span<Collider*>(hits));
    for (int i = 0; i < found; ++i) {
        Collider*& slot = hits[static_cast<size_t>(i)];
        Collider* target = slot;
        slot = nullptr;
        // An earlier contact of this check may have switched this object off.
        if (target && isActiveAndEnabled()) OnCollide(*target);
    }
}

void Colliderable::dropStaleTargets(double now) {
    std::erase_if(collideLastTime, [&](const auto& record) {
        if (now - record.second < minCollideInterval) return false;
        collideTimes.erase(record.first);
        return true;
    });
    staleSweepAt_ = std::max(kStaleSweepFloor, 2 * collideLastTime.size());
}

void Colliderable::OnCollide(Collider& coll) {
    if (!needCollide(coll)) return;
    if (forgetsStaleTargets && collideLastTime.size() >= staleSweepAt_) dropStaleTargets(time().time());
    int id = coll.instanceId();
    int& times = collideTimes.try_emplace(id, 0).first->second;
    double now = time().time();
    if (auto last = collideLastTime.find(id); last != collideLastTime.end()) {
        if (now - last->second < minCollideInterval) return;
        last->second = now;
    } else {
        collideLastTime.emplace(id, now);
    }
    if (times >= maxCollideTimes) return;
    ++times;
    if (canDamage(coll)) damage(coll);
}

}  // namespace minicade
