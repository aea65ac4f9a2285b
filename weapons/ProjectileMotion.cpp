#include "weapons/ProjectileMotion.h"

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "weapons/FlamingSword.h"

namespace minicade {

double ProjectileMotion::dueIn(double interval) const {
    double now = engine_.time().time();
    // Also NaN: the next frame, whatever its time.
    return interval > 0 ? now + interval - kWaitTolerance : now;
}

void ProjectileMotion::schedule(FlamingSword& p, double interval) {
    if (p.motionSlot_ < flights_.size() && flights_[p.motionSlot_].projectile == &p) {
        flights_[p.motionSlot_].due = dueIn(interval);
        return;
    }
    p.motionSlot_ = flights_.size();
    flights_.push_back({&p, dueIn(interval)});
}

void ProjectileMotion::remove(FlamingSword& p) {
    size_t slot = p.motionSlot_;
    p.motionSlot_ = SIZE_MAX;
    if (slot >= flights_.size() || flights_[slot].projectile != &p) return;
    flights_[slot] = flights_.back();
    flights_[slot].projectile->motionSlot_ = slot;
    flights_.pop_back();
}

void ProjectileMotion::beforeRoutines() {
    constexpr size_t kAhead = 8;
    const double now = engine_.time().time();
    // A step only moves its projectile; walked by index all the same, so that a list changed
    // under the pass (a removal moves the last flight into the gap) is never read past its end.
    for (size_t i = 0; i < flights_.size(); ++i) {
        if (i + kAhead < flights_.size() && flights_[i + kAhead].due <= now)
            __builtin_prefetch(flights_[i + kAhead].projectile);
        Flight& f = flights_[i];
        if (f.due > now) continue;
        FlamingSword& p = *f.projectile;
        f.due = dueIn(p.updateBulletInterval);
        p.moveStep();
    }
}

}  // namespace minicade
