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

void ProjectileMotion::schedule(FlamingSword& p, double interval, bool returning) {
    if (p.motionSlot_ < flights_.size() && flights_[p.motionSlot_].projectile == &p) {
        flights_[p.motionSlot_] = {&p, dueIn(interval), returning};
        return;
    }
    p.motionSlot_ = flights_.size();
    flights_.push_back({&p, dueIn(interval), returning});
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
    // A turn or a step only changes its own projectile (a turn home may start its removal, which
    // hides it and waits). Walked by index all the same, and each flight looked at again after
    // the turn, so that a list changed under the pass is never misread.
    for (size_t i = 0; i < flights_.size(); ++i) {
        if (i + kAhead < flights_.size() && flights_[i + kAhead].due <= now)
            __builtin_prefetch(flights_[i + kAhead].projectile);
        FlamingSword* p = flights_[i].projectile;
        if (flights_[i].returning) {
            p->steerHome();
            if (i >= flights_.size() || flights_[i].projectile != p) continue;
        }
        Flight& f = flights_[i];
        if (f.due > now) continue;
        f.due = dueIn(p->updateBulletInterval);
        p->moveStep();
    }
}

}  // namespace minicade
