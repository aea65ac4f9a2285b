#include "weapons/ProjectileMotion.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "weapons/FlamingSword.h"

namespace minicade {

double ProjectileMotion::dueIn(double interval) const {
    double now = engine_.time().time();
    // Also NaN: the next frame, whatever its time.
    return interval > 0 ? now + interval - kWaitTolerance : now;
}

ProjectileMotion::Flight& ProjectileMotion::flightOf(FlamingSword& p) {
    if (p.motionSlot_ < flights_.size() && flights_[p.motionSlot_].projectile == &p) return flights_[p.motionSlot_];
    p.motionSlot_ = flights_.size();
    flights_.push_back({&p});
    return flights_.back();
}

void ProjectileMotion::schedule(FlamingSword& p, double interval, bool returning) {
    Flight& f = flightOf(p);
    f.due = dueIn(interval);
    f.moving = true;
    f.returning = returning;
}

void ProjectileMotion::scheduleChecks(FlamingSword& p, double interval) {
    Flight& f = flightOf(p);
    // A broken interval (infinite, NaN) checks every frame rather than never.
    f.checkDue = dueIn(std::isfinite(interval) ? interval : 0);
    f.checking = true;
}

void ProjectileMotion::remove(FlamingSword& p) {
    size_t slot = p.motionSlot_;
    p.motionSlot_ = SIZE_MAX;
    if (slot >= flights_.size() || flights_[slot].projectile != &p) return;
    flights_[slot] = flights_.back();
    flights_[slot].projectile->motionSlot_ = slot;
    flights_.pop_back();
}

bool ProjectileMotion::due(const Flight& f, double now) const {
    return (f.moving && f.due <= now) || (f.checking && f.checkDue <= now);
}

void ProjectileMotion::beforeRoutines() {
    constexpr size_t kAhead = 8, kTransformAhead = 4;
    const double now = engine_.time().time();
    // A turn home or a contact check may change other flights (a hit can switch projectiles off,
    // or fire new ones): the list is walked by index, no flight is held across a call, and after
    // each call the flight is looked up again; one moved into a gap waits for the next frame.
    const size_t listed = flights_.size();
    for (size_t i = 0; i < flights_.size() && i < listed; ++i) {
        if (i + kAhead < flights_.size() && due(flights_[i + kAhead], now))
            __builtin_prefetch(flights_[i + kAhead].projectile);
        // Then, with the projectile at hand, the transform its step moves.
        if (i + kTransformAhead < flights_.size() && due(flights_[i + kTransformAhead], now))
            __builtin_prefetch(&flights_[i + kTransformAhead].projectile->gameObject().transform());
        FlamingSword* p = flights_[i].projectile;
        auto stillHere = [&] { return i < flights_.size() && flights_[i].projectile == p; };
        if (flights_[i].returning) {
            p->steerHome();
            if (!stillHere()) continue;
        }
        if (flights_[i].moving && flights_[i].due <= now) {
            flights_[i].due = dueIn(p->updateBulletInterval);
            p->moveStep();
        }
        if (flights_[i].checking && flights_[i].checkDue <= now) {
            float interval = p->checkCollideInterval;
            flights_[i].checkDue = dueIn(std::isfinite(interval) ? interval : 0);
            p->checkStep();
        }
    }
}

}  // namespace minicade
